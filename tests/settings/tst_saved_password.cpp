// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/saved_password.h"
#include "tests/private_secret_service.h"
#include "tests/settings/read_now.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <qt6keychain/keychain.h>

using namespace Qt::StringLiterals;

// Runs against a real Secret Service: see scripts/with-secret-service.sh.
class TestSavedPassword : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void writesAndOverwrites();
    void lastOfRapidChangesWins();
    void storedPasswordBeforeLegacy_data();
    void storedPasswordBeforeLegacy();

private:
    QTemporaryDir m_folder;
    QString m_settingsFile;
};

namespace {

const QByteArray SettingsWithoutPassword = "[Server]\nServerIP=192.0.2.10\n";

// A service of the test's own, so that no test touches the program's entry.
const QString ServiceName = u"ravlo-test-saved-password"_s;

// Removes the test's entry, so that the next test starts with none and no
// entry outlives the run.
bool DeleteEntry()
{
    auto* job = new QKeychain::DeletePasswordJob(ServiceName); // deletes itself
    job->setKey(u"ServerPassword"_s);
    QSignalSpy finished(job, &QKeychain::Job::finished);
    job->start();
    return finished.wait(30000);
}

} // namespace

void TestSavedPassword::initTestCase()
{
    if (!InsidePrivateSecretService())
        QSKIP("Stores passwords only in the private Secret Service of "
              "scripts/with-secret-service.sh, never in the user's own keyring");
    QVERIFY(m_folder.isValid());
    m_settingsFile = m_folder.filePath(u"ravlo.ini"_s);
    SetPasswordServiceName(ServiceName);
    SaveSavedPassword(u"probe"_s);
    if (!WaitForPasswordWrites())
        QSKIP("No Secret Service is reachable: run under scripts/with-secret-service.sh");
}

void TestSavedPassword::init()
{
    QVERIFY(DeleteEntry());
    QFile settings(m_settingsFile);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(SettingsWithoutPassword);
}

void TestSavedPassword::cleanup()
{
    // Saving never reaches the settings file, so no password can be in it.
    QFile settings(m_settingsFile);
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QCOMPARE(settings.readAll(), SettingsWithoutPassword);
}

void TestSavedPassword::cleanupTestCase()
{
    QVERIFY(DeleteEntry());
}

void TestSavedPassword::writesAndOverwrites()
{
    SaveSavedPassword(u"first s3cret"_s);
    QVERIFY(WaitForPasswordWrites());
    QCOMPARE(ReadNow(m_settingsFile), u"first s3cret"_s);

    SaveSavedPassword(u"second s3cret \u00e9"_s);
    QVERIFY(WaitForPasswordWrites());
    QCOMPARE(ReadNow(m_settingsFile), u"second s3cret \u00e9"_s);
}

void TestSavedPassword::lastOfRapidChangesWins()
{
    // One save per keystroke, none waited for.
    const QString typed = u"rcon-pass"_s;
    for (qsizetype length = 1; length <= typed.size(); ++length)
        SaveSavedPassword(typed.first(length));

    QVERIFY(WaitForPasswordWrites());
    QCOMPARE(ReadNow(m_settingsFile), typed);
}

void TestSavedPassword::storedPasswordBeforeLegacy_data()
{
    QTest::addColumn<QStringList>("saves");
    QTest::addColumn<QString>("legacy");
    QTest::addColumn<QString>("expected");

    QTest::addRow("stored password wins over legacy")
        << QStringList{u"stored s3cret"_s} << u"legacy s3cret"_s << u"stored s3cret"_s;
    QTest::addRow("cleared password stays cleared")
        << QStringList{u"stored s3cret"_s, QString()} << u"legacy s3cret"_s << QString();
    QTest::addRow("legacy password when none is stored")
        << QStringList() << u"legacy s3cret"_s << u"legacy s3cret"_s;
    QTest::addRow("empty when neither exists") << QStringList() << QString() << QString();
}

void TestSavedPassword::storedPasswordBeforeLegacy()
{
    QFETCH(QStringList, saves);
    QFETCH(QString, legacy);
    QFETCH(QString, expected);
    for (const QString& password : std::as_const(saves)) {
        SaveSavedPassword(password);
        QVERIFY(WaitForPasswordWrites());
    }
    const QString legacyFile = m_folder.filePath(u"legacy.ini"_s);
    QByteArray legacyBytes = "[server]\nServerIP=192.0.2.10\n";
    if (!legacy.isNull())
        legacyBytes += "serverpassword=" + legacy.toLatin1() + '\n';
    QFile file(legacyFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(legacyBytes);
    file.close();

    QCOMPARE(ReadNow(legacyFile), expected);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), legacyBytes);
}

QTEST_GUILESS_MAIN(TestSavedPassword)
#include "tst_saved_password.moc"
