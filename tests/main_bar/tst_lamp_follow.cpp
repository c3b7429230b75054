// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/main_bar/bar_fixture.h"
#include "tests/support/warning_free_test.h"
#include "ui/main_bar/lamp_status.h"
#include "ui/main_bar/status_lamp.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Drives a bar against an emulated game server on the loopback address and checks what it reports
// when answers stop. The first test switches the server between silence and answers, and between
// two passwords, and follows the lamp's color and text through each change; the second sends a
// command into the silence and looks for the explanation in the console. Both set the password
// before start, and poll for later changes because these arrive through the event loop.
const QString Password = u"s3cret"_s;
constexpr int WaitMs = 20000;

// The bar connected, its heartbeat asking every 50 ms.
bool startWithAQuickHeartbeat(BarFixture& fixture)
{
    fixture.server.setPassword(Password);
    fixture.beforeShowing = [](ServerFleet& fleet) {
        fleet.setHeartbeatIntervalMs(50);
    };
    return fixture.start(Password);
}

} // namespace

// The lamp follows the server: dark once it stops answering, bright again
// only after it answers and the read-back is accepted.
class TestLampFollow : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareTestRun(); }
    void darkWhileSilentBrightAfterReadBack();
    void commandWithoutAnswerSaysSo();
    void toolTipFollowsTheServer();
};

void TestLampFollow::darkWhileSilentBrightAfterReadBack()
{
    BarFixture fixture;
    QVERIFY(startWithAQuickHeartbeat(fixture));
    auto* lamp = fixture.find<StatusLamp>(u"Led"_s);
    QCOMPARE(lamp->color(), LampStatus::BrightGreen);
    const QString address = u"127.0.0.1:"_s + QString::number(fixture.server.port());

    fixture.server.setSilent(true);
    QTRY_COMPARE_WITH_TIMEOUT(lamp->color(), LampStatus::DarkGreen, WaitMs);
    QVERIFY2(lamp->stateText().startsWith(u"No answer from "_s + address + u" since "_s),
             qPrintable(lamp->stateText()));
    const qsizetype readsBefore = fixture.queryRequests().size();

    // Answering again, but with another password: the lamp stays dark.
    fixture.server.setPassword(u"changed"_s);
    fixture.server.setSilent(false);
    QTRY_VERIFY2_WITH_TIMEOUT(lamp->stateText().contains(u"refused the password"_s),
                              qPrintable(lamp->stateText()), WaitMs);
    QCOMPARE(lamp->color(), LampStatus::DarkGreen);
    QVERIFY(fixture.queryRequests().size() > readsBefore);

    // Silent and back with the password it accepts: bright after the read-back.
    fixture.server.setSilent(true);
    QTRY_VERIFY_WITH_TIMEOUT(lamp->stateText().startsWith(u"No answer from "_s), WaitMs);
    fixture.server.setPassword(Password);
    fixture.server.setSilent(false);
    QTRY_COMPARE_WITH_TIMEOUT(lamp->color(), LampStatus::BrightGreen, WaitMs);
    QVERIFY2(lamp->stateText().startsWith(u"Connected to "_s + address),
             qPrintable(lamp->stateText()));
}

void TestLampFollow::commandWithoutAnswerSaysSo()
{
    BarFixture fixture;
    fixture.server.setPassword(Password);
    QVERIFY(fixture.start(Password));
    QVERIFY(fixture.click(u"cmdConsole"_s));
    // Silenced only after start has succeeded, since start needs the server's answers.
    fixture.server.setSilent(true);
    fixture.find<QPushButton>(u"cmdPlayers"_s)->click();
    auto* output = fixture.find<QPlainTextEdit>(u"txtResult"_s);
    const QString expected =
        u"No answer from 127.0.0.1:"_s + QString::number(fixture.server.port());
    QTRY_VERIFY_WITH_TIMEOUT(output->toPlainText().contains(expected), WaitMs);
}

// Each heartbeat answer and the link's own answers tell the map, the host
// name and the players, not only the read-back.
void TestLampFollow::toolTipFollowsTheServer()
{
    BarFixture fixture;
    QVERIFY(startWithAQuickHeartbeat(fixture));
    auto* lamp = fixture.find<StatusLamp>(u"Led"_s);

    fixture.server.setCvar(u"sv_hostname"_s, u"Renamed"_s);
    fixture.server.setMap(u"mp_carentan"_s);
    fixture.server.setPlayers({});
    QTRY_VERIFY2_WITH_TIMEOUT(lamp->stateText().contains(u", map mp_carentan, "_s) &&
                                  lamp->stateText().endsWith(u"\nRenamed, 0 players"_s),
                              qPrintable(lamp->stateText()), WaitMs);
    QCOMPARE(lamp->color(), LampStatus::BrightGreen);

    // The link's own map change, before any heartbeat could tell it.
    fixture.fleet().setHeartbeatIntervalMs(3600 * 1000);
    std::optional<Verdict> changed;
    QVERIFY(!fixture.session().changeMap(
        u"mp_harbor", &fixture.bar(), [&changed](const Verdict& verdict) { changed = verdict; }));
    QTRY_VERIFY_WITH_TIMEOUT(changed.has_value(), WaitMs);
    QVERIFY2(changed->accepted(), qPrintable(changed->reason()));
    QVERIFY2(lamp->stateText().contains(u", map mp_harbor, "_s), qPrintable(lamp->stateText()));
}

QTEST_MAIN(TestLampFollow)
#include "tst_lamp_follow.moc"
