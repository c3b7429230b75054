// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "link/public_status.h"
#include "tests/main_bar/bar_fixture.h"
#include "tests/support/closed_port.h"
#include "tests/support/warning_free_test.h"
#include "tools/emulator/game_dialect.h"
#include "ui/main_bar/lamp_status.h"
#include "ui/main_bar/status_lamp.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString Password = u"s3cret"_s;
const QString Saved = u"Home"_s;
constexpr int WaitMs = 30000;
constexpr int HeartbeatMs = 1200;
const QByteArray FirstGameForm("\xFF\xFF\xFF\xFF\x02");

// How the server goes away and comes back.
enum class Event { DownAtConnect, KilledAndRestarted, RestartedAsTheOtherGame, BudgetSpent };

// The engine's own guard, per address, counting public queries too.
void startAsQuake(GameServerEmulator& server)
{
    server.setGame(GameDialect::quake3());
    server.setFloodGuard(GameDialect::quake3().floodGuard);
}

} // namespace

Q_DECLARE_METATYPE(Event)

// A server that goes away and comes back, with the bar left alone: what the
// lamp, the profile, the overview's row and the wire show once it is back.
class TestServerComesBack : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareTestRun(); }
    void heardOnceItAnswers_data();
    void heardOnceItAnswers();
};

void TestServerComesBack::heardOnceItAnswers_data()
{
    QTest::addColumn<Event>("event");

    QTest::addRow("server down at connect") << Event::DownAtConnect;
    QTest::addRow("killed and restarted") << Event::KilledAndRestarted;
    QTest::addRow("restarted as the other game") << Event::RestartedAsTheOtherGame;
    QTest::addRow("flood budget spent during detection") << Event::BudgetSpent;
}

void TestServerComesBack::heardOnceItAnswers()
{
    QFETCH(Event, event);
    BarFixture fixture;
    const quint16 port = closedPort();
    QVERIFY(fixture.serveOn(port, Saved));
    fixture.server.setPassword(Password);
    if (event != Event::RestartedAsTheOtherGame)
        startAsQuake(fixture.server);
    if (event == Event::DownAtConnect)
        fixture.server.stop();
    if (event == Event::BudgetSpent)
        fixture.server.spendFloodBudget(QHostAddress::LocalHost, 3000);
    fixture.beforeShowing = [](ServerFleet& fleet) {
        fleet.setHeartbeatIntervalMs(HeartbeatMs);
    };
    QVERIFY(fixture.start(Password));
    auto* lamp = fixture.find<StatusLamp>(u"Led"_s);
    const QString address = u"127.0.0.1:"_s + QString::number(port);

    switch (event) {
    case Event::DownAtConnect:
    case Event::BudgetSpent:
        // Nothing told the game: nothing was asked but the public query.
        QCOMPARE(lamp->color(), LampStatus::DarkGreen);
        QVERIFY2(lamp->stateText().startsWith(u"No answer from "_s + address),
                 qPrintable(lamp->stateText()));
        QVERIFY(!fixture.session().profileKnown());
        QVERIFY(std::ranges::all_of(fixture.server.received(), [](const auto& datagram) {
            return datagram.bytes == PublicStatusRequest;
        }));
        if (event == Event::DownAtConnect)
            QVERIFY(fixture.server.listen(port));
        break;
    case Event::KilledAndRestarted:
        QCOMPARE(lamp->color(), LampStatus::BrightGreen);
        fixture.server.stop();
        QTRY_VERIFY2_WITH_TIMEOUT(
            lamp->stateText().startsWith(u"No answer from "_s + address + u" since "_s),
            qPrintable(lamp->stateText()), WaitMs);
        startAsQuake(fixture.server);
        QVERIFY(fixture.server.listen(port));
        break;
    case Event::RestartedAsTheOtherGame:
        QCOMPARE(fixture.session().profile().name, u"Call of Duty");
        fixture.server.stop();
        startAsQuake(fixture.server);
        QVERIFY(fixture.server.listen(port));
        break;
    }
    const qsizetype before = fixture.server.received().size();
    const auto requestsSinceBack = [&] {
        QList<QByteArray> requests;
        const QList<GameServerEmulator::Received> received = fixture.server.received();
        for (qsizetype at = before; at < received.size(); ++at) {
            if (received[at].bytes != PublicStatusRequest)
                requests.append(received[at].bytes);
        }
        return requests;
    };

    // The read-back ran again, in the engine's form, and was accepted.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.session().profile().name, u"Quake III engine", WaitMs);
    QVERIFY(fixture.session().profileKnown());
    const QByteArray lastRead = "\xFF\xFF\xFF\xFFrcon \"" + Password.toLatin1() + "\" status";
    QTRY_VERIFY_WITH_TIMEOUT(requestsSinceBack().contains(lastRead), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(lamp->color(), LampStatus::BrightGreen, WaitMs);
    QVERIFY2(lamp->stateText().startsWith(u"Connected to "_s + address),
             qPrintable(lamp->stateText()));
    // Every request in the engine's own form, each answered at its first send.
    const QList<QByteArray> requests = requestsSinceBack();
    QVERIFY(std::ranges::none_of(
        requests, [](const QByteArray& request) { return request.startsWith(FirstGameForm); }));
    QList<QByteArray> distinct = requests;
    distinct.removeIf([&](const QByteArray& request) { return requests.count(request) > 1; });
    QCOMPARE(distinct, requests);

    // The overview's next refresh shows it answering.
    QSignalSpy refreshed(&fixture.fleet(), &ServerFleet::refreshed);
    fixture.fleet().refreshNow();
    QVERIFY(refreshed.wait(WaitMs));
    const ServerLink& link = fixture.fleet().current();
    QCOMPARE(link.name(), Saved);
    QCOMPARE(link.heartbeat().liveness(), ServerHeartbeat::Liveness::Answering);
    QVERIFY(link.state().publicStatus());
    QCOMPARE(link.state().publicStatus()->gameName(), u"baseoa"_s);
}

QTEST_MAIN(TestServerComesBack)
#include "tst_server_comes_back.moc"
