// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/saved_password.h"
#include "tests/main_bar/bar_fixture.h"
#include "tests/private_secret_service.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/password_writes.h"
#include "tests/support/warning_free_test.h"
#include "ui/console/console_window.h"
#include "ui/main_bar/bar_servers.h"
#include "ui/main_bar/server_switcher.h"
#include "ui/main_bar/status_lamp.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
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

// Nothing reached the server from its first datagram at from on, up to the
// marker, but the ping watch's checks and public queries: the switch itself
// sent nothing.
bool onlyWatchAndPublicUpTo(const GameServerEmulator& server, qsizetype from,
                            const QByteArray& marker)
{
    const QList<GameServerEmulator::Received> received = server.received();
    for (qsizetype index = from; index < received.size(); ++index) {
        const QByteArray& bytes = received.at(index).bytes;
        if (bytes.endsWith(marker))
            return true;
        if (!bytes.endsWith(" status") && !bytes.startsWith("\xFF\xFF\xFF\xFFget"))
            return false;
    }
    return false;
}

// A server's state as the bar shows it: the game type its dialog has picked,
// the state each Off/On pair shows (its disabled button's id), the mode
// lists' entries and the limits dialog's time limit of the first type.
QStringList shownState(const BarFixture& fixture)
{
    QStringList shown;
    const QListWidgetItem* type = fixture.find<QListWidget>(u"lstGameType"_s)->currentItem();
    shown.append(type ? type->text() : QString());
    for (const QString& pair : {u"cmdKillCam"_s, u"cmdFL"_s, u"cmdEs"_s}) {
        QString state = u"none"_s;
        for (const QString& id : {u"0"_s, u"1"_s}) {
            if (!fixture.find<QPushButton>(pair + u'_' + id)->isEnabled())
                state = id;
        }
        shown.append(pair + u' ' + state);
    }
    for (const QString& list : {u"cmbFF"_s, u"cmbTb"_s})
        shown.append(fixture.find<QComboBox>(list)->currentText());
    shown.append(fixture.find<QLineEdit>(u"txtDm"_s)->text());
    return shown;
}

void setServerState(GameServerEmulator& server, const QStringList& values)
{
    const QStringList variables{u"sv_hostname"_s,     u"g_gametype"_s,        u"scr_killcam"_s,
                                u"scr_freelook"_s,    u"scr_spectateenemy"_s, u"scr_friendlyfire"_s,
                                u"scr_teambalance"_s, u"scr_dm_timelimit"_s};
    for (qsizetype index = 0; index < variables.size(); ++index)
        server.setCvar(variables.at(index), values.at(index));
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
    setServerState(beta,
                   {u"Beta Base"_s, u"tdm"_s, u"0"_s, u"1"_s, u"0"_s, u"1"_s, u"0"_s, u"7"_s});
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
    setServerState(alpha,
                   {u"Alpha ^1Base"_s, u"sd"_s, u"1"_s, u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"25"_s});
    QVERIFY(fixture.start(QString::fromLatin1(AlphaPassword)));
    // Its limits read too.
    whenDialogShows(fixture.bar(), u"frmScore"_s,
                    [](QDialog& dialog) { press(dialog, u"cdmCancel"_s); });
    QVERIFY(fixture.click(u"cmdTimeLimit"_s));
    const QStringList alphaShown{
        u"Search & Destroy"_s, u"cmdKillCam 1"_s,        u"cmdFL 0"_s, u"cmdEs 1"_s,
        u"2 - Reflective"_s,   u"3 - within 3 player"_s, u"25"_s};
    QCOMPARE(shownState(fixture), alphaShown);
    // Alpha is saved too, once its port is known: a saved server's link
    // stays when the windows leave it.
    QVERIFY(fixture.settingsDocument().setValues(
        {{u"SavedServer:Alpha"_s, u"Host"_s, u"127.0.0.1"_s},
         {u"SavedServer:Alpha"_s, u"Port"_s, QString::number(alpha.port())}}));
    ServerWatch& alphaWatch = fixture.serverWatch();
    alphaWatch.setSecondLength(10ms);
    auto* console = &fixture.bar().consoleWindow();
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

    // At once: none of Alpha's rows or values, and the console names Beta.
    QCOMPARE(table->topLevelItemCount(), 0);
    QCOMPARE(shownState(fixture), QStringList({QString(), u"cmdKillCam none"_s, u"cmdFL none"_s,
                                               u"cmdEs none"_s, QString(), QString(), QString()}));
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
    QCOMPARE(shownState(fixture),
             QStringList({u"Team Death Match"_s, u"cmdKillCam 0"_s, u"cmdFL 1"_s, u"cmdEs 0"_s,
                          u"1 - ON"_s, u"0 - OFF"_s, QString()}));

    // Back the same way: Alpha, known, is shown as it was, with its host
    // name, and nothing is asked for it.
    const qsizetype heardBefore = alpha.received().size();
    if (path == u"drop-down") {
        fixture.bar().findChild<ServerSwitcher*>()->choose(u"Alpha"_s);
    } else if (path == u"overview") {
        auto* view = fixture.bar().findChild<QTableView*>(u"tblServers"_s);
        const QRect row = view->visualRect(view->model()->index(0, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row.center());
    } else {
        port->setText(QString::number(alpha.port()));
        if (path == u"typed")
            QTest::keyClick(port, Qt::Key_Return);
        else
            fixture.find<QPushButton>(u"cmdReconnect"_s)->click();
    }
    QCOMPARE(shownState(fixture), alphaShown);
    QVERIFY2(lamp->stateText().contains(u"Alpha Base"_s), qPrintable(lamp->stateText()));
    console->findChild<QLineEdit*>(u"txtSend"_s)->setText(u"say back on Alpha"_s);
    console->findChild<QPushButton*>(u"cmdSend"_s)->click();
    QTRY_VERIFY_WITH_TIMEOUT(countEndingWith(alpha, "say back on Alpha") == 1, WaitMs);
    QVERIFY(onlyWatchAndPublicUpTo(alpha, heardBefore, "say back on Alpha"));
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
