// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/saved_password.h"
#include "tests/private_secret_service.h"
#include "tests/settings/read_now.h"
#include "tests/support/password_writes.h"
#include "tests/support/warning_free_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// With no credential store the password works for the run only: nothing is
// saved, nothing crashes, and the one warning never shows the password. Run
// twice: with a session bus address that leads nowhere, and with
// RAVLO_TEST_NO_SESSION_BUS set, with no bus at all, when the store is not
// even asked (asking would start a bus and a keyring daemon).
class TestPasswordStoreUnreachable : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readGivesLegacyOrEmpty_data();
    void readGivesLegacyOrEmpty();
    void saveWarnsOnceWithoutThePassword();

private:
    QTemporaryDir tempFolder;
};

namespace {

QStringList loggedMessages;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    loggedMessages.append(message);
}

bool noSessionBus()
{
    return qEnvironmentVariableIsSet("RAVLO_TEST_NO_SESSION_BUS");
}

} // namespace

void TestPasswordStoreUnreachable::initTestCase()
{
    QVERIFY(tempFolder.isValid());
    // Not the program's entry, should a store be reached after all.
    setPasswordServiceName(u"ravlo-test-store-unreachable"_s);
    if (!noSessionBus()) {
        cutOffCredentialStore();
        return;
    }
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // A runtime folder without a bus socket in it.
    QVERIFY(QDir(tempFolder.path()).mkpath(u"runtime"_s));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(tempFolder.filePath(u"runtime"_s)));
}

void TestPasswordStoreUnreachable::readGivesLegacyOrEmpty_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("expected");

    QTest::addRow("no settings file") << QByteArray() << QString();
    QTest::addRow("legacy password in the settings file")
        << QByteArray("[Server]\nServerPassword=legacy s3cret\n") << u"legacy s3cret"_s;
}

void TestPasswordStoreUnreachable::readGivesLegacyOrEmpty()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, expected);
    const QString file = tempFolder.filePath(QString::fromLatin1(QTest::currentDataTag()));
    if (!settings.isNull()) {
        QFile output(file);
        QVERIFY(output.open(QIODevice::WriteOnly));
        output.write(settings);
    }

    QCOMPARE(readNow(file), expected);
}

void TestPasswordStoreUnreachable::saveWarnsOnceWithoutThePassword()
{
    const QString settingsFile = tempFolder.filePath(u"ravlo.ini"_s);
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    QObject context;
    QStringList refusals;
    const auto keepRefusal = [&refusals](const QString& reason) {
        refusals.append(reason);
    };
    saveServerPassword({u"192.0.2.10"_s, 28960}, u"typed s3cret"_s, &context, keepRefusal);
    saveServerPassword({u"192.0.2.11"_s, 28960}, u"typed s3cret 2"_s, &context, keepRefusal);
    const bool stored = waitForPasswordWrites();
    qInstallMessageHandler(previous);

    QVERIFY(!stored);
    // Each save hears why, so the bar can say it.
    QCOMPARE(refusals.size(), 2);
    QVERIFY(!refusals.first().isEmpty());
    QCOMPARE(loggedMessages.size(), 1);
    QVERIFY2(loggedMessages.first().startsWith(u"The password could not be saved:"_s),
             qPrintable(loggedMessages.first()));
    QVERIFY(!loggedMessages.first().contains(u"s3cret"_s));
    if (noSessionBus())
        QCOMPARE(loggedMessages.first(),
                 u"The password could not be saved: no session bus to reach "
                 "the credential store on"_s);
    QCOMPARE(readNow(settingsFile, {u"192.0.2.10"_s, 28960}), QString());
    QVERIFY(!QFile::exists(settingsFile));
}

QTEST_GUILESS_MAIN(TestPasswordStoreUnreachable)
#include "tst_password_store_unreachable.moc"
