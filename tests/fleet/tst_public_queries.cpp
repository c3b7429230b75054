// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "link/public_status.h"
#include "link/server_heartbeat.h"
#include "settings/saved_password.h"
#include "settings/saved_servers.h"
#include "settings/settings_document.h"
#include "tests/support/memory_credential_store.h"
#include "tests/support/password_writes.h"
#include "tests/support/warning_free_test.h"
#include "tools/emulator/emulated_servers.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QStringList Names{u"Alpha"_s, u"Bravo"_s, u"Charlie"_s};
constexpr int WaitMs = 20000;

void saveEach(SettingsDocument& settings, const EmulatedServers& servers)
{
    for (int index = 0; index < Names.size(); ++index) {
        SavedServer saved;
        saved.name = Names[index];
        saved.host = u"127.0.0.1"_s;
        saved.port = servers.servers()[index]->port();
        saved.pacing.intervalMs = 0;
        SavedServers::save(settings, saved);
    }
}

// The fleet of a program with three emulated servers saved under Names, the
// last one silent.
struct Rig {
    Rig()
        : settings(std::make_unique<SettingsDocument>(folder.filePath(u"ravlo.ini"_s)))
    {
        servers.listen(static_cast<int>(Names.size()), 0, QHostAddress::LocalHost,
                       [](GameServerEmulator&) {});
        server(2).setSilent(true);
        saveEach(*settings, servers);
    }

    GameServerEmulator& server(int index) { return *servers.servers()[index]; }

    ServerLink& link(int index)
    {
        for (ServerLink* link : fleet->links()) {
            if (link->name() == Names[index])
                return *link;
        }
        qFatal("no link for a saved server");
    }

    // Makes the fleet and waits for one refresh of every link.
    bool refresh()
    {
        if (!fleet)
            fleet = std::make_unique<ServerFleet>(*settings);
        QSignalSpy refreshed(fleet.get(), &ServerFleet::refreshed);
        fleet->refreshNow();
        return refreshed.wait(WaitMs);
    }

    QTemporaryDir folder;
    EmulatedServers servers;
    std::unique_ptr<SettingsDocument> settings;
    std::unique_ptr<ServerFleet> fleet;
};

qsizetype openDescriptors()
{
    return QDir(u"/proc/self/fd"_s).entryList(QDir::Files | QDir::System).size();
}

} // namespace

// Every server's public status, asked through the fleet's one socket.
class TestPublicQueries : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    // Each link masks its server's own password, read from the store.
    void initTestCase() { useCredentialStore(&store); }
    void everyServerIsAskedThroughOneSocket();
    void aForeignSendersAnswerReachesNoLink();
    void eachAnswerMasksItsServersOwnPassword();

private:
    MemoryCredentialStore store;
};

void TestPublicQueries::everyServerIsAskedThroughOneSocket()
{
    Rig rig;
    const qsizetype descriptorsBefore = openDescriptors();
    QVERIFY(rig.refresh());

    for (int index = 0; index < 2; ++index) {
        const ServerLink& link = rig.link(index);
        QCOMPARE(link.heartbeat().liveness(), ServerHeartbeat::Liveness::Answering);
        QVERIFY(link.heartbeat().roundTripMs() >= 0);
        QVERIFY(link.state().publicStatus());
        QCOMPARE(link.state().publicStatus()->hostName(),
                 u"^3Ravlo ^7emulator %1"_s.arg(index + 1));
        QCOMPARE(link.state().publicStatus()->map(), rig.server(index).game().maps.at(index));
    }
    QCOMPARE(rig.link(2).heartbeat().liveness(), ServerHeartbeat::Liveness::Silent);
    QVERIFY(!rig.link(2).state().publicStatus());
    // Only the public query, from one port: no password, no channels.
    const quint16 shared = rig.fleet->publicQueryPort();
    QVERIFY(shared != 0);
    for (int index = 0; index < Names.size(); ++index) {
        QVERIFY(!rig.link(index).isTalking());
        const QList<GameServerEmulator::Received> received = rig.server(index).received();
        QVERIFY(!received.isEmpty());
        for (const GameServerEmulator::Received& request : received) {
            QCOMPARE(request.bytes, PublicStatusRequest);
            QCOMPARE(request.senderPort, shared);
        }
    }
    QVERIFY2(openDescriptors() - descriptorsBefore <= 1,
             qPrintable(QString::number(openDescriptors() - descriptorsBefore)));
}

// An answer forged by another sender on the same machine, while every
// server is being asked and Charlie's question still waits, reaches no link.
void TestPublicQueries::aForeignSendersAnswerReachesNoLink()
{
    Rig rig;
    QVERIFY(rig.refresh());
    QUdpSocket forger;
    QVERIFY(forger.bind(QHostAddress::LocalHost, 0));
    const QByteArray forged = "\xFF\xFF\xFF\xFFstatusResponse\n\\sv_hostname\\forged\\mapname\\"
                              "mp_forged\\sv_maxclients\\20\n";
    rig.server(2).clearReceived();
    QSignalSpy refreshed(rig.fleet.get(), &ServerFleet::refreshed);
    rig.fleet->refreshNow();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.server(2).received().isEmpty(), WaitMs);
    QCOMPARE(forger.writeDatagram(forged, QHostAddress::LocalHost, rig.fleet->publicQueryPort()),
             forged.size());

    // Charlie's question gives up only after the forged answer came.
    QVERIFY(refreshed.wait(WaitMs));
    QCOMPARE(rig.link(2).heartbeat().liveness(), ServerHeartbeat::Liveness::Silent);
    QVERIFY(!rig.link(2).state().publicStatus());
    for (const ServerLink* link : rig.fleet->links()) {
        const std::optional<PublicStatus>& status = link->state().publicStatus();
        QVERIFY(!status || status->hostName() != u"forged"_s);
    }
}

void TestPublicQueries::eachAnswerMasksItsServersOwnPassword()
{
    Rig rig;
    // Alpha's password is both servers' name; it is Alpha's own only.
    const QString password = u"alphapass"_s;
    saveServerPassword({u"127.0.0.1"_s, rig.server(0).port()}, password, nullptr, {});
    QVERIFY(waitForPasswordWrites());
    rig.server(0).setCvar(u"sv_hostname"_s, u"^1alpha^7pass"_s);
    rig.server(1).setCvar(u"sv_hostname"_s, password);

    QVERIFY(rig.refresh());

    QCOMPARE(rig.link(0).state().publicStatus()->hostName(), u"^1********"_s);
    QCOMPARE(rig.link(1).state().publicStatus()->hostName(), password);
}

QTEST_GUILESS_MAIN(TestPublicQueries)
#include "tst_public_queries.moc"
