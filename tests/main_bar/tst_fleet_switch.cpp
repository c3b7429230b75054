// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/saved_password.h"
#include "tests/main_bar/bar_fixture.h"
#include "tests/private_secret_service.h"
#include "tests/support/password_writes.h"
#include "tests/support/warning_free_test.h"
#include "ui/console/console_window.h"
#include "ui/main_bar/bar_servers.h"
#include "ui/main_bar/server_switcher.h"
#include "ui/main_bar/status_lamp.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int WaitMs = 20000;
const QByteArray AlphaPassword = "alpha s3cret";
const QByteArray BetaPassword = "beta s3cret";

qsizetype countEndingWith(const GameServerEmulator& server, const QByteArray& tail)
{
    const QList<GameServerEmulator::Received> received = server.received();
    return std::count_if(received.cbegin(), received.cend(),
                         [&](const auto& datagram) { return datagram.bytes.endsWith(tail); });
}

// Every remote-console request the server heard carries this password.
bool allCarry(const GameServerEmulator& server, const QByteArray& password)
{
    const QList<GameServerEmulator::Received> received = server.received();
    return std::all_of(received.cbegin(), received.cend(), [&](const auto& datagram) {
        return !datagram.bytes.contains("rcon ") ||
               datagram.bytes.contains(QByteArray("rcon \"" + password + '"'));
    });
}

} // namespace

// However the bar goes to another server, the windows show that server and
// talk to it alone, and the server left goes on with its own watch.
class TestFleetSwitch : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareTestRun(); }
    void windowsShowTheServerSwitchedTo_data();
    void windowsShowTheServerSwitchedTo();
    void watchesOfTwoServersRunWhileTheBarShowsAThird();
};

void TestFleetSwitch::windowsShowTheServerSwitchedTo_data()
{
    QTest::addColumn<QString>("path");
    QTest::addRow("drop-down") << u"drop-down"_s;
    QTest::addRow("overview double click") << u"overview"_s;
    QTest::addRow("typed address and Enter") << u"typed"_s;
    QTest::addRow("Reconn.") << u"reconnect"_s;
}

void TestFleetSwitch::windowsShowTheServerSwitchedTo()
{
    QFETCH(QString, path);
    if (!insidePrivateSecretService())
        QSKIP("The saved server's password comes from the private Secret Service of "
              "scripts/with-secret-service.sh");
    GameServerEmulator beta;
    QVERIFY(beta.listen());
    beta.setPassword(QString::fromLatin1(BetaPassword));
    beta.setPlayers({{3, 5, u"60"_s, u"7"_s, u"Tony"_s, 0, u"198.51.100.7:28960"_s, 1, 5000}});
    saveServerPassword({u"127.0.0.1"_s, beta.port()}, QString::fromLatin1(BetaPassword), nullptr,
                       {});
    QVERIFY(waitForPasswordWrites());
    // Alpha, the current server, keeps a ping watch that only checks.
    BarFixture fixture(u"[PingWatch]\r\nOn=1\r\nInterval=30\r\nMaxPing=999\r\nWarnOnly=1\r\n"
                       "[SavedServer:Beta]\r\nHost=127.0.0.1\r\nPort="_s +
                       QString::number(beta.port()) + u"\r\nRconInterval=0\r\n"_s);
    GameServerEmulator& alpha = fixture.server;
    alpha.setPassword(QString::fromLatin1(AlphaPassword));
    alpha.setPlayers({{3, 9, u"80"_s, u"4"_s, u"Major"_s, 0, u"203.0.113.3:28960"_s, 2, 5000}});
    QVERIFY(fixture.start(QString::fromLatin1(AlphaPassword)));
    // Alpha is saved too, once its port is known: a saved server's link
    // stays when the windows leave it.
    QVERIFY(fixture.settingsDocument().setValues(
        {{u"SavedServer:Alpha"_s, u"Host"_s, u"127.0.0.1"_s},
         {u"SavedServer:Alpha"_s, u"Port"_s, QString::number(alpha.port())}}));
    ServerWatch& alphaWatch = fixture.serverWatch();
    alphaWatch.setSecondLength(10ms);
    auto* console = fixture.bar().findChild<ConsoleWindow*>();
    auto* table = console->findChild<QTreeWidget*>(u"lstvServer"_s);
    console->findChild<QPushButton*>(u"cmdPlayers"_s)->click();
    QTRY_COMPARE_WITH_TIMEOUT(table->topLevelItemCount(), 1, WaitMs);
    table->setCurrentItem(table->topLevelItem(0));

    auto* port = fixture.find<QLineEdit>(u"txtPort"_s);
    if (path == u"drop-down") {
        fixture.bar().findChild<ServerSwitcher*>()->choose(u"Beta"_s);
    } else if (path == u"overview") {
        fixture.bar().findChild<BarServers*>()->showOverview();
        auto* view = fixture.bar().findChild<QTableView*>(u"tblServers"_s);
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 2, WaitMs);
        // Sorted by name: Alpha, then Beta.
        const QRect row = view->visualRect(view->model()->index(1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row.center());
    } else if (path == u"typed") {
        port->setText(QString::number(beta.port()));
        QTest::keyClick(port, Qt::Key_Return);
    } else {
        port->setText(QString::number(beta.port()));
        fixture.find<QPushButton>(u"cmdReconnect"_s)->click();
    }

    // At once: none of Alpha's rows, and the console names Beta.
    QCOMPARE(table->topLevelItemCount(), 0);
    QCOMPARE(console->windowTitle(),
             u"Console - Beta (127.0.0.1:"_s + QString::number(beta.port()) + u')');
    auto* lamp = fixture.find<StatusLamp>(u"Led"_s);
    QTRY_VERIFY_WITH_TIMEOUT(
        lamp->stateText().startsWith(u"Connected to 127.0.0.1:"_s + QString::number(beta.port())),
        WaitMs);
    // A kick with no row of Beta's sends nothing.
    console->findChild<QButtonGroup*>(u"cmdUserCommand"_s)->button(0)->click();
    console->findChild<QPushButton*>(u"cmdPlayers"_s)->click();
    QTRY_COMPARE_WITH_TIMEOUT(table->topLevelItemCount(), 1, WaitMs);
    QCOMPARE(table->topLevelItem(0)->text(0).trimmed(), u"Tony"_s);
    QCOMPARE(countEndingWith(beta, "clientkick 3"), 0);
    QCOMPARE(countEndingWith(alpha, "clientkick 3"), 0);
    // Each server heard its own password only.
    QVERIFY(allCarry(beta, BetaPassword));
    QVERIFY(allCarry(alpha, AlphaPassword));
    // Alpha's ping watch goes on checking Alpha, and Alpha alone.
    const qsizetype alphaChecks = countEndingWith(alpha, " status");
    QTRY_VERIFY_WITH_TIMEOUT(countEndingWith(alpha, " status") >= alphaChecks + 2, WaitMs);
    QVERIFY(alphaWatch.pingWatchRunning());
    QVERIFY(!console->findChild<QPlainTextEdit*>(u"txtLog"_s)->toPlainText().contains(u"kick"_s));
}

void TestFleetSwitch::watchesOfTwoServersRunWhileTheBarShowsAThird()
{
    if (!insidePrivateSecretService())
        QSKIP("The saved servers' passwords come from the private Secret Service of "
              "scripts/with-secret-service.sh");
    GameServerEmulator beta;
    GameServerEmulator gamma;
    for (GameServerEmulator* server : {&beta, &gamma}) {
        QVERIFY(server->listen());
        server->setPassword(QString::fromLatin1(BetaPassword));
        saveServerPassword({u"127.0.0.1"_s, server->port()}, QString::fromLatin1(BetaPassword),
                           nullptr, {});
    }
    QVERIFY(waitForPasswordWrites());
    // Beta says its lines, Gamma checks its pings; the bar shows Alpha,
    // whose watch is off.
    const auto saved = [](const QString& name, quint16 port, const QString& watch) -> QString {
        return u"[SavedServer:"_s + name + u"]\r\nHost=127.0.0.1\r\nPort="_s +
               QString::number(port) + u"\r\nRconInterval=0\r\n"_s + watch;
    };
    BarFixture fixture(saved(u"Beta"_s, beta.port(), u"MessagesOn=1\r\nMessagesInterval=30\r\n"_s) +
                       saved(u"Gamma"_s, gamma.port(),
                             u"PingWatchOn=1\r\nPingWatchInterval=30\r\n"
                             "PingWatchMaxPing=999\r\nPingWatchWarnOnly=1\r\n"_s));
    GameServerEmulator& alpha = fixture.server;
    alpha.setPassword(QString::fromLatin1(AlphaPassword));
    fixture.beforeShowing = [](ServerFleet& fleet) {
        for (ServerLink* link : fleet.links()) {
            link->watch().setSecondLength(10ms);
            link->watch().setPhrases({u"Play fair"_s});
        }
    };
    QVERIFY(fixture.start(QString::fromLatin1(AlphaPassword)));

    // Three of Beta's lines and three of Gamma's checks, each on its own server.
    QTRY_VERIFY_WITH_TIMEOUT(countEndingWith(beta, " say Play fair") >= 3, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(countEndingWith(gamma, " status") >= 3, WaitMs);
    QCOMPARE(countEndingWith(gamma, " say Play fair"), 0);
    QCOMPARE(countEndingWith(beta, " status"), 0);
    // None of them reached the server the bar shows, whose watch is off.
    QCOMPARE(countEndingWith(alpha, " say Play fair"), 0);
    QVERIFY(allCarry(beta, BetaPassword));
    QVERIFY(allCarry(gamma, BetaPassword));
    QCOMPARE(fixture.find<QLineEdit>(u"txtPort"_s)->text(), QString::number(alpha.port()));
}

QTEST_MAIN(TestFleetSwitch)
#include "tst_fleet_switch.moc"
