// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/main_bar/bar_fixture.h"
#include "tests/support/closed_port.h"
#include "tests/support/warning_free_test.h"
#include "ui/main_bar/bar_servers.h"
#include "ui/main_bar/lamp_status.h"
#include "ui/main_bar/status_lamp.h"
#include "ui/servers/server_table_model.h"
#include "ui/servers/servers_window.h"

#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString Saved = u"Home"_s;
// On the fixture's clock: two misses at the overview's 5 s and the last
// one's sends, well before the heartbeat's 15 s would have asked twice.
constexpr int SilentWithinMs = 14000;
constexpr int WaitMs = 20000;

} // namespace

// The lamp and the overview's row show one liveness of the current server:
// every public question to it counts, at the overview's period while the
// overview is open.
class TestOneLiveness : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareTestRun(); }
    void lampAndRowTurnTogether();
};

void TestOneLiveness::lampAndRowTurnTogether()
{
    BarFixture fixture(u"[Servers]\r\nRefreshSeconds=5\r\n"_s, FixtureTime::Manual);
    QVERIFY(fixture.serveOn(closedPort(), Saved));
    QVERIFY(fixture.start());
    // At start the current server heard one public question only, the
    // session's own on its query channel: none from another socket.
    const quint16 queryPort =
        fixture.session().channels().localPort(ServerChannels::Channel::Query);
    const QList<GameServerEmulator::Received> atStart = fixture.server.received();
    QCOMPARE(std::ranges::count(atStart, PublicStatusRequest, &GameServerEmulator::Received::bytes),
             1);
    QVERIFY(std::ranges::all_of(
        atStart, [queryPort](const auto& datagram) { return datagram.senderPort == queryPort; }));

    QSignalSpy refreshed(&fixture.fleet(), &ServerFleet::refreshed);
    fixture.bar().findChild<BarServers*>()->showOverview();
    QVERIFY(fixture.waitFor([&] { return !refreshed.isEmpty(); }, WaitMs));
    auto* table = fixture.bar().findChild<ServersWindow*>()->findChild<QTableView*>();
    auto* lamp = fixture.find<StatusLamp>(u"Led"_s);
    const auto rowSaysNo = [table] {
        return table->model()->index(0, ServerTableModel::Reach).data().toString() == u"no"_s;
    };
    const auto lampSaysNoAnswer = [lamp] {
        return lamp->stateText().startsWith(u"No answer from "_s);
    };
    QCOMPARE(table->model()->index(0, ServerTableModel::Reach).data().toString(), u"yes"_s);
    QCOMPARE(lamp->color(), LampStatus::BrightGreen);

    // At every turn of the loop, on the fixture's clock, both say the same.
    bool agreed = true;
    const auto turned = [&](bool silent) {
        return [&, silent] {
            agreed = agreed && rowSaysNo() == lampSaysNoAnswer();
            return rowSaysNo() == silent && lampSaysNoAnswer() == silent;
        };
    };
    fixture.server.setSilent(true);
    QVERIFY(fixture.waitFor(turned(true), SilentWithinMs));
    QVERIFY(agreed);
    QCOMPARE(lamp->color(), LampStatus::DarkGreen);

    fixture.server.setSilent(false);
    QVERIFY(fixture.waitFor(turned(false), WaitMs));
    QVERIFY(agreed);
    QCOMPARE(table->model()->index(0, ServerTableModel::Reach).data().toString(), u"yes"_s);
    BAR_TRY_COMPARE(fixture, lamp->color(), LampStatus::BrightGreen, WaitMs);
}

QTEST_MAIN(TestOneLiveness)
#include "tst_one_liveness.moc"
