// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/saved_password.h"
#include "settings/settings_document.h"
#include "tests/cli/cli_rig.h"
#include "tests/private_secret_service.h"
#include "tests/support/password_writes.h"
#include "tests/support/warning_free_test.h"

#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Runs the command-line program against an emulated game server and checks how it uses passwords
// held in the credential store. Two tests write an entry directly, wait for the write and then run
// the program. The third lets the program itself save, move and forget an entry, and reads the
// store after each step. Each test gets a new rig, so servers and settings are not shared between
// them.
const QString Password = u"s3cret"_s;

} // namespace

// ravlo-cli with the desktop's credential store: the program's own entries,
// so only ever in the throw-away store of scripts/with-secret-service.sh.
class TestCliPasswordStore : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void passwordFromTheStore();
    void infoMasksTheSavedPassword();
    void passwordFollowsItsServer();

private:
    std::unique_ptr<CliRig> rig;
};

void TestCliPasswordStore::initTestCase()
{
    RAVLO_NEEDS_PRIVATE_SECRET_SERVICE();
}

void TestCliPasswordStore::init()
{
    // This slot hides the base class's init(), which therefore runs only because it is called
    // here.
    WarningFreeTest::init();
    rig = std::make_unique<CliRig>(Password);
    QVERIFY(rig->isReady());
}

void TestCliPasswordStore::passwordFromTheStore()
{
    saveServerPassword({u"127.0.0.1"_s, rig->server->serverPort()}, Password, nullptr, {});
    // The run below needs the entry in place, so the write has to finish first.
    QVERIFY(waitForPasswordWrites());

    const CliRun result = rig->run(rig->serverOption() + QStringList{u"say from the store"_s});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.out, QByteArray("console: from the store\n"));
    QCOMPARE(result.exitCode, 0);
}

void TestCliPasswordStore::infoMasksTheSavedPassword()
{
    saveServerPassword({u"127.0.0.1"_s, rig->server->serverPort()}, Password, nullptr, {});
    QVERIFY(waitForPasswordWrites());
    rig->server->onServer([](GameServerEmulator& emulator) {
        emulator.setCvar(u"sv_hostname"_s, Password);
        QList<GameServerEmulator::Player> players = emulator.players();
        // With the colour code ^1 taken out, this name reads s3cret, so masking must also catch a
        // password split by a code.
        players[0].name = u"s3^1cret"_s;
        emulator.setPlayers(players);
    });

    // The empty list adds no argument, so the first pass checks the default output and the second
    // the JSON.
    for (const QStringList& format : {QStringList(), QStringList{u"--json"_s}}) {
        const CliRun result = rig->run(rig->serverOption() + format + QStringList{u"--info"_s});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(!result.out.contains("s3cret") && !result.out.contains("s3^1cret"),
                 result.out.constData());
        // Output that merely left the names out would pass the check above, so the mask itself
        // must appear.
        QVERIFY(result.out.contains("********"));
    }
}

void TestCliPasswordStore::passwordFollowsItsServer()
{
    const ServerAddress first{u"192.0.2.31"_s, 28960};
    const ServerAddress second{u"192.0.2.32"_s, 28960};
    // The answer comes through a callback. The optional tells no answer yet from an empty
    // password, and a timeout yields a text that matches no expected value, not even the empty
    // one.
    const auto storedFor = [this](const ServerAddress& address) {
        std::optional<QString> stored;
        readServerPassword(SettingsDocument(rig->settingsFile()), address, this,
                           [&stored](const QString& password) { stored = password; });
        return QTest::qWaitFor([&stored] { return stored.has_value(); }) ? *stored
                                                                         : u"(no answer)"_s;
    };

    // The newline ends the input and is not part of the password: "b s3cret\n" is stored as "b
    // s3cret".
    QCOMPARE(
        rig->run({u"--save"_s, u"B"_s, first.text(), u"--password-stdin"_s}, "b s3cret\n").exitCode,
        0);
    QCOMPARE(storedFor(first), u"b s3cret"_s);
    // Saved at another address, the server takes its password along.
    QCOMPARE(rig->run({u"--save"_s, u"B"_s, second.text()}).exitCode, 0);
    QCOMPARE(storedFor(second), u"b s3cret"_s);
    QCOMPARE(storedFor(first), QString());
    // Forgotten, it leaves no entry behind.
    const CliRun forgotten = rig->run({u"--forget"_s, u"B"_s});
    QCOMPARE(forgotten.err, QByteArray());
    QCOMPARE(forgotten.exitCode, 0);
    QCOMPARE(storedFor(second), QString());
}

QTEST_GUILESS_MAIN(TestCliPasswordStore)
#include "tst_cli_password_store.moc"
