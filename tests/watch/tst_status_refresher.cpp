// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/server_session.h"
#include "settings/saved_password.h"
#include "settings/saved_servers.h"
#include "settings/settings_document.h"
#include "tests/support/memory_credential_store.h"
#include "tests/support/password_writes.h"
#include "tests/support/warning_free_test.h"
#include "tools/emulator/emulated_servers.h"
#include "watch/status_refresher.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int WaitMs = 20000;

// Three emulated servers saved as "Alpha", "Bravo" and "Charlie", the last
// one silent.
class Fleet {
public:
    Fleet()
    {
        fleet.listen(3, 0, QHostAddress::LocalHost, [](GameServerEmulator&) {});
        fleet.servers().back()->setSilent(true);
        const QStringList names{u"Alpha"_s, u"Bravo"_s, u"Charlie"_s};
        SettingsDocument settings(settingsFile());
        for (int index = 0; index < names.size(); ++index) {
            SavedServer server;
            server.name = names[index];
            server.host = u"127.0.0.1"_s;
            server.port = fleet.servers()[index]->port();
            server.pacing.intervalMs = 0;
            SavedServers::save(settings, server);
        }
    }

    QString settingsFile() const { return folder.filePath(u"ravlo.ini"_s); }
    GameServerEmulator& server(int index) { return *fleet.servers()[index]; }

private:
    QTemporaryDir folder;
    EmulatedServers fleet;
};

bool refresh(StatusRefresher& refresher)
{
    QSignalSpy refreshed(&refresher, &StatusRefresher::refreshed);
    refresher.refreshNow();
    return refreshed.wait(WaitMs);
}

} // namespace

// The saved servers' public status, asked in the background.
class TestStatusRefresher : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    // Each probe asks the store for its server's password, to mask it.
    void initTestCase() { useCredentialStore(&store); }
    void listsEverySavedServer();
    void theCurrentServerIsAskedThroughTheSession();
    void eachRowMasksItsServersOwnPassword();

private:
    MemoryCredentialStore store;
};

void TestStatusRefresher::listsEverySavedServer()
{
    Fleet fleet;
    ServerSession session;
    SettingsDocument settings(fleet.settingsFile());
    StatusRefresher refresher(currentServerSession(session, settings), settings);
    QVERIFY(refresh(refresher));

    const QList<ServerStatusRow>& rows = refresher.rows();
    QCOMPARE(rows.size(), 3);
    for (int index = 0; index < 2; ++index) {
        const GameServerEmulator& server = fleet.server(index);
        QCOMPARE(rows[index].reach, ServerStatusRow::Reach::Reachable);
        QCOMPARE(rows[index].address, ServerAddress(u"127.0.0.1"_s, server.port()));
        QCOMPARE(rows[index].map, server.game().maps.at(index));
        QCOMPARE(rows[index].players, server.players().size());
        QCOMPARE(rows[index].hostName, u"^3Ravlo ^7emulator %1"_s.arg(index + 1));
        QVERIFY(rows[index].roundTripMs >= 0);
        QVERIFY(rows[index].lastAnswer.isValid());
    }
    QCOMPARE(rows[2].name, u"Charlie"_s);
    QCOMPARE(rows[2].reach, ServerStatusRow::Reach::Unreachable);
    QVERIFY(!rows[2].lastAnswer.isValid());
    // Only the public query went out: no password, no remote-console request.
    for (int index = 0; index < 3; ++index) {
        for (const GameServerEmulator::Received& request : fleet.server(index).received())
            QCOMPARE(request.bytes, PublicStatusRequest);
    }
}

void TestStatusRefresher::theCurrentServerIsAskedThroughTheSession()
{
    Fleet fleet;
    GameServerEmulator& current = fleet.server(1);
    QFile file(fleet.settingsFile());
    QVERIFY(file.open(QIODevice::Append));
    file.write("\r\n[Server]\r\nServerIP=127.0.0.1\r\nServerPort=" +
               QByteArray::number(current.port()) + "\r\n");
    file.close();
    ServerSession session;
    session.setPacing(1, 0);
    session.open(u"127.0.0.1"_s, QString::number(current.port()));
    QVERIFY(session.isOpen());
    SettingsDocument settings(fleet.settingsFile());
    StatusRefresher refresher(currentServerSession(session, settings), settings);
    QSignalSpy answered(&refresher, &StatusRefresher::answeredThrough);
    QVERIFY(refresh(refresher));

    QCOMPARE(answered.size(), 1);
    QCOMPARE(refresher.rows()[1].reach, ServerStatusRow::Reach::Reachable);
    const QList<GameServerEmulator::Received> received = current.received();
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0].senderPort, session.channels().localPort(ServerChannels::Channel::Query));
}

void TestStatusRefresher::eachRowMasksItsServersOwnPassword()
{
    Fleet fleet;
    // Alpha's password is both servers' name; it is Alpha's own only.
    const QString password = u"alphapass"_s;
    saveServerPassword({u"127.0.0.1"_s, fleet.server(0).port()}, password, nullptr, {});
    QVERIFY(waitForPasswordWrites());
    fleet.server(0).setCvar(u"sv_hostname"_s, u"^1alpha^7pass"_s);
    fleet.server(1).setCvar(u"sv_hostname"_s, password);
    ServerSession session;
    SettingsDocument settings(fleet.settingsFile());
    StatusRefresher refresher(currentServerSession(session, settings), settings);

    QVERIFY(refresh(refresher));

    QCOMPARE(refresher.rows()[0].hostName, u"^1********"_s);
    QCOMPARE(refresher.rows()[1].hostName, password);
}

QTEST_MAIN(TestStatusRefresher)
#include "tst_status_refresher.moc"
