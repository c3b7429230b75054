// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/saved_password.h"
#include "tests/private_secret_service.h"
#include "tests/settings/read_now.h"
#include "tests/support/password_writes.h"
#include "tests/support/warning_free_test.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <qt6keychain/keychain.h>

#include <optional>

using namespace Qt::StringLiterals;

// Runs against a real Secret Service: see scripts/with-secret-service.sh.
class TestSavedPassword : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void writesAndOverwrites();
    void lastOfRapidChangesWins();
    void twoServersTwoEntries();
    void singleEntryMovesToCurrentServer();
    void storedPasswordBeforeLegacy_data();
    void storedPasswordBeforeLegacy();

private:
    QTemporaryDir tempFolder;
    QString settingsFile;
};

namespace {

const QByteArray SettingsWithoutPassword = "[Server]\nServerIP=192.0.2.10\n";

// A service of the test's own, so that no test touches the program's entry.
const QString ServiceName = u"ravlo-test-saved-password"_s;

// The settings file's current server, and another one.
const ServerAddress Current{u"192.0.2.10"_s, 12203};
const ServerAddress Other{u"198.51.100.7"_s, 28960};
// The one entry older versions kept for every server.
const QString LegacyEntry = u"ServerPassword"_s;

template <typename Job>
bool runJob(Job* job, const QString& entry)
{
    job->setKey(entry);
    QSignalSpy finished(job, &QKeychain::Job::finished);
    job->start();
    return finished.wait(30000);
}

// Removes the test's entries, so that the next test starts with none and no
// entry outlives the run.
bool deleteEntries()
{
    for (const QString& entry : {LegacyEntry, Current.key(), Other.key()}) {
        if (!runJob(new QKeychain::DeletePasswordJob(ServiceName), entry)) // deletes itself
            return false;
    }
    return true;
}

// The entry as the store holds it; nothing when it holds none.
std::optional<QString> entryText(const QString& entry)
{
    auto* job = new QKeychain::ReadPasswordJob(ServiceName);
    job->setAutoDelete(false);
    std::optional<QString> text;
    if (runJob(job, entry) && job->error() == QKeychain::NoError)
        text = job->textData();
    delete job;
    return text;
}

} // namespace

void TestSavedPassword::initTestCase()
{
    RAVLO_NEEDS_PRIVATE_SECRET_SERVICE();
    QVERIFY(tempFolder.isValid());
    settingsFile = tempFolder.filePath(u"ravlo.ini"_s);
    setPasswordServiceName(ServiceName);
    saveServerPassword(Current, u"probe"_s, nullptr, {});
    RAVLO_NEEDS_CREDENTIAL_STORE(!waitForPasswordWrites(),
                                 "no Secret Service is reachable: run under "
                                 "scripts/with-secret-service.sh");
}

void TestSavedPassword::init()
{
    WarningFreeTest::init();
    QVERIFY(deleteEntries());
    QFile settings(settingsFile);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(SettingsWithoutPassword);
}

void TestSavedPassword::cleanup()
{
    // Saving never reaches the settings file, so no password can be in it.
    QFile settings(settingsFile);
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QCOMPARE(settings.readAll(), SettingsWithoutPassword);
}

void TestSavedPassword::cleanupTestCase()
{
    QVERIFY(deleteEntries());
}

void TestSavedPassword::writesAndOverwrites()
{
    saveServerPassword(Current, u"first s3cret"_s, nullptr, {});
    QVERIFY(waitForPasswordWrites());
    QCOMPARE(readNow(settingsFile, Current), u"first s3cret"_s);

    saveServerPassword(Current, u"second s3cret \u00e9"_s, nullptr, {});
    QVERIFY(waitForPasswordWrites());
    QCOMPARE(readNow(settingsFile, Current), u"second s3cret \u00e9"_s);
}

void TestSavedPassword::lastOfRapidChangesWins()
{
    // One save per keystroke, none waited for.
    const QString typed = u"rcon-pass"_s;
    for (qsizetype length = 1; length <= typed.size(); ++length)
        saveServerPassword(Current, typed.first(length), nullptr, {});

    QVERIFY(waitForPasswordWrites());
    QCOMPARE(readNow(settingsFile, Current), typed);
}

void TestSavedPassword::twoServersTwoEntries()
{
    // Saved in quick succession, neither waited for: neither may win over
    // the other's entry.
    saveServerPassword(Current, u"first s3cret"_s, nullptr, {});
    saveServerPassword(Other, u"other s3cret"_s, nullptr, {});
    QVERIFY(waitForPasswordWrites());

    QCOMPARE(entryText(Current.key()), u"first s3cret"_s);
    QCOMPARE(entryText(Other.key()), u"other s3cret"_s);
    QCOMPARE(readNow(settingsFile, Other), u"other s3cret"_s);
    QCOMPARE(readNow(settingsFile, Current), u"first s3cret"_s);
}

void TestSavedPassword::singleEntryMovesToCurrentServer()
{
    auto* legacy = new QKeychain::WritePasswordJob(ServiceName);
    legacy->setTextData(u"legacy s3cret"_s);
    QVERIFY(runJob(legacy, LegacyEntry));

    // Only the current server is the one the single entry was kept for.
    QCOMPARE(readNow(settingsFile, Other), QString());
    QCOMPARE(readNow(settingsFile, Current), u"legacy s3cret"_s);
    QVERIFY(waitForPasswordWrites());
    QCOMPARE(entryText(Current.key()), u"legacy s3cret"_s);
    QCOMPARE(entryText(LegacyEntry), std::nullopt);
    QCOMPARE(entryText(Other.key()), std::nullopt);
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
        saveServerPassword(Current, password, nullptr, {});
        QVERIFY(waitForPasswordWrites());
    }
    const QString legacyFile = tempFolder.filePath(u"legacy.ini"_s);
    QByteArray legacyBytes = "[server]\nServerIP=192.0.2.10\n";
    if (!legacy.isNull())
        legacyBytes += "serverpassword=" + legacy.toLatin1() + '\n';
    QFile file(legacyFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(legacyBytes);
    file.close();

    QCOMPARE(readNow(legacyFile, Current), expected);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), legacyBytes);
}

QTEST_GUILESS_MAIN(TestSavedPassword)
#include "tst_saved_password.moc"
