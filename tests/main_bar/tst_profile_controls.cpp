// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/main_bar/bar_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/warning_free_test.h"
#include "ui/common/confirm_box.h"
#include "ui/console/console_window.h"
#include "ui/main_bar/option_commands.h"
#include "ui/main_bar/status_lamp.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr int WireTimeoutMs = 3000;

const QByteArray FirstGameHeader("\xFF\xFF\xFF\xFF\x02");
const QByteArray QuakeHeader("\xFF\xFF\xFF\xFF");

const QString NoTempBans = u"This game has no temporary bans and no anti-cheat screenshots"_s;

// The bar's switch buttons, each pair Off then On.
const QStringList SwitchButtons{u"cmdKillCam_0"_s, u"cmdKillCam_1"_s, u"cmdFL_0"_s,
                                u"cmdFL_1"_s,      u"cmdEs_0"_s,      u"cmdEs_1"_s};
const QStringList SwitchToolTips{
    u"Turn the kill cam off"_s,
    u"Turn the kill cam on"_s,
    u"Turn free look off"_s,
    u"Turn free look on"_s,
    u"Stop dead players watching the enemy"_s,
    u"Let dead players watch the enemy"_s,
};
const QStringList QuakeSwitchToolTips{
    u"This game has no kill cam"_s,
    u"This game has no kill cam"_s,
    u"This game has no free look for the dead"_s,
    u"This game has no free look for the dead"_s,
    u"This game has no setting for spectating the enemy"_s,
    u"This game has no setting for spectating the enemy"_s,
};
// The console's K, D, B, T, S and A.
const QStringList PlayerToolTips{
    u"Kick the selected player"_s,
    u"Show the selected player's information"_s,
    u"Ban the selected player"_s,
    u"Temporary ban of the selected player"_s,
    u"Anti-cheat screenshot of the selected player"_s,
    u"Anti-cheat screenshots of all players"_s,
};

const QString Password = u"pw5"_s;

QByteArray request(const QByteArray& header, const QByteArray& command)
{
    return header + "rcon \"pw5\" " + command;
}

QStringList entriesOf(const QComboBox& list)
{
    QStringList entries;
    for (int entry = 0; entry < list.count(); ++entry)
        entries.append(list.itemText(entry));
    return entries;
}

// Picks the list's last entry with the mouse, as the user does.
void pickLastEntry(QComboBox& list)
{
    list.showPopup();
    QAbstractItemView* view = list.view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex last = view->model()->index(list.count() - 1, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(last).center());
}

} // namespace

class TestProfileControls : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareTestRun(); }
    void cleanup() { fixture.reset(); }

    void barControlsFollowTheGame_data();
    void barControlsFollowTheGame();
    void playerActionsFollowTheGame_data();
    void playerActionsFollowTheGame();
    void limitsDialogHoldsTheGamesLimits_data();
    void limitsDialogHoldsTheGamesLimits();
    void controlsComeBackWithAFirstGameServer();
    void bansOnTheOpenSourceEngine();
    void banListKeepsNothingOfTheServerBefore();
    void mapChangeSaysWhyTheServerRefused_data();
    void mapChangeSaysWhyTheServerRefused();
    void latchedGameTypeIsPendingUntilTheRestart_data();
    void latchedGameTypeIsPendingUntilTheRestart();
    void gameTypeLatchedElsewhereIsPendingUntilTheServerRunsIt();

private:
    // The bar on an emulated server of game, its read-back done.
    bool startOn(const QString& game, const QString& extraSettings = {});
    QTreeWidget* playerTable() const { return fixture->find<QTreeWidget>(u"lstvServer"_s); }
    QAbstractButton* playerButton(int action) const
    {
        return fixture->find<QButtonGroup>(u"cmdUserCommand"_s)->button(action);
    }
    // The player menu, opened with a right click at where in the table.
    QMenu* popUpPlayerMenu(QPoint where);
    // Lists the players and selects the one named so.
    bool selectPlayer(const QString& name);
    // What the console's actions sent on the status channel before a fresh
    // player list was asked for.
    QList<QByteArray> statusRequestsBeforeAList(const QByteArray& header);

    std::unique_ptr<BarFixture> fixture;
};

bool TestProfileControls::startOn(const QString& game, const QString& extraSettings)
{
    fixture = std::make_unique<BarFixture>(extraSettings);
    fixture->server.setGame(*GameDialect::named(game));
    fixture->server.setPassword(Password);
    if (!fixture->start(Password))
        return false;
    fixture->server.clearReceived();
    // Built hidden, as at the first use of its button.
    fixture->bar().consoleWindow();
    return true;
}

void TestProfileControls::barControlsFollowTheGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("switchToolTips");
    QTest::addColumn<int>("usableInEachPair");
    QTest::addColumn<QStringList>("friendlyFire");
    QTest::addColumn<QStringList>("teamBalance");
    QTest::addColumn<QList<QByteArray>>("lastEntriesSent");
    // The first game's server shows a state in each pair: the other button
    // is the one to press.
    QTest::addRow("first game") << u"cod"_s << SwitchToolTips << 1
                                << QStringList{u"0 - OFF"_s, u"1 - ON"_s, u"2 - Reflective"_s,
                                               u"3 - Shared"_s}
                                << QStringList{u"0 - OFF"_s, u"1 - within 1 player"_s,
                                               u"2 - whitin 2 player"_s, u"3 - within 3 player"_s}
                                << QList<QByteArray>{
                                       request(FirstGameHeader, "scr_friendlyfire \"3\""),
                                       request(FirstGameHeader, "scr_teambalance \"3\"")};
    QTest::addRow("Quake III engine")
        << u"q3"_s << QuakeSwitchToolTips << 0 << QStringList{u"0 - OFF"_s, u"1 - ON"_s}
        << QStringList{u"0 - OFF"_s, u"1 - ON"_s}
        << QList<QByteArray>{request(QuakeHeader, "g_friendlyfire \"1\""),
                             request(QuakeHeader, "g_teamForceBalance \"1\"")};
}

void TestProfileControls::barControlsFollowTheGame()
{
    QFETCH(QString, game);
    QFETCH(QStringList, switchToolTips);
    QFETCH(int, usableInEachPair);
    QFETCH(QStringList, friendlyFire);
    QFETCH(QStringList, teamBalance);
    QFETCH(QList<QByteArray>, lastEntriesSent);
    QVERIFY(startOn(game));

    for (qsizetype pair = 0; pair < SwitchButtons.size(); pair += 2) {
        const auto* off = fixture->find<QPushButton>(SwitchButtons[pair]);
        const auto* on = fixture->find<QPushButton>(SwitchButtons[pair + 1]);
        QCOMPARE(int(off->isEnabled()) + int(on->isEnabled()), usableInEachPair);
        QCOMPARE(off->toolTip(), switchToolTips[pair]);
        QCOMPARE(on->toolTip(), switchToolTips[pair + 1]);
    }
    auto* cmbFF = fixture->find<QComboBox>(u"cmbFF"_s);
    auto* cmbTb = fixture->find<QComboBox>(u"cmbTb"_s);
    QCOMPARE(entriesOf(*cmbFF), friendlyFire);
    QCOMPARE(entriesOf(*cmbTb), teamBalance);
    // Both servers start with the modes off.
    QCOMPARE(cmbFF->currentText(), u"0 - OFF"_s);
    QCOMPARE(cmbTb->currentText(), u"0 - OFF"_s);

    pickLastEntry(*cmbFF);
    QTRY_COMPARE_WITH_TIMEOUT(fixture->queryRequests(), lastEntriesSent.mid(0, 1), WireTimeoutMs);
    pickLastEntry(*cmbTb);
    QTRY_COMPARE_WITH_TIMEOUT(fixture->queryRequests().mid(0, 2), lastEntriesSent, WireTimeoutMs);
    QCOMPARE(cmbFF->currentText(), friendlyFire.last());
    QCOMPARE(cmbTb->currentText(), teamBalance.last());
}

QMenu* TestProfileControls::popUpPlayerMenu(QPoint where)
{
    QContextMenuEvent click(QContextMenuEvent::Mouse, where,
                            playerTable()->viewport()->mapToGlobal(where));
    QApplication::sendEvent(playerTable()->viewport(), &click);
    return fixture->find<QMenu>(u"mnuPlayer"_s);
}

bool TestProfileControls::selectPlayer(const QString& name)
{
    fixture->find<QPushButton>(u"cmdPlayers"_s)->click();
    if (!QTest::qWaitFor([this] { return playerTable()->topLevelItemCount() > 0; }, WireTimeoutMs))
        return false;
    const QList<QTreeWidgetItem*> rows = playerTable()->findItems(name, Qt::MatchExactly);
    if (rows.isEmpty())
        return false;
    playerTable()->setCurrentItem(rows.first());
    fixture->server.clearReceived();
    return true;
}

QList<QByteArray> TestProfileControls::statusRequestsBeforeAList(const QByteArray& header)
{
    const QByteArray marker = request(header, "status");
    fixture->find<QPushButton>(u"cmdPlayers"_s)->click();
    if (!QTest::qWaitFor([&] { return fixture->statusRequests().contains(marker); }, WireTimeoutMs))
        return {"no player list was asked for"};
    QList<QByteArray> before = fixture->statusRequests();
    before.removeAll(marker);
    return before;
}

void TestProfileControls::playerActionsFollowTheGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("menuEntry");
    QTest::addColumn<QString>("missingReason");
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addRow("first game: dump by name")
        << u"cod"_s << FirstGameHeader << 1 << u"actDump"_s << QString()
        << QList<QByteArray>{request(FirstGameHeader, "dumpuser \"Big Bob\"")};
    QTest::addRow("first game: screenshot")
        << u"cod"_s << FirstGameHeader << 4 << u"actScreenshot"_s << QString()
        << QList<QByteArray>{request(FirstGameHeader, "PB_SV_GetSs 1")};
    QTest::addRow("Quake III engine: dump by client number")
        << u"q3"_s << QuakeHeader << 1 << u"actDump"_s << QString()
        << QList<QByteArray>{request(QuakeHeader, "dumpuser 2")};
    // A fresh table that still lists Big Bob under 2, the ban and the kick
    // that follows it, and the table that no longer lists him.
    QTest::addRow("Quake III engine: ban by client number")
        << u"q3"_s << QuakeHeader << 2 << u"actBan"_s << QString()
        << QList<QByteArray>{request(QuakeHeader, "status"), request(QuakeHeader, "banaddr 2"),
                             request(QuakeHeader, "clientkick 2"), request(QuakeHeader, "status")};
    for (const auto& [action, entry] :
         {std::pair{3, u"actTempBan"_s}, std::pair{4, u"actScreenshot"_s}})
        QTest::addRow("Quake III engine: %s", qPrintable(entry))
            << u"q3"_s << QuakeHeader << action << entry << NoTempBans << QList<QByteArray>();
    QTest::addRow("Quake III engine: screenshots of all")
        << u"q3"_s << QuakeHeader << 5 << QString() << NoTempBans << QList<QByteArray>();
}

void TestProfileControls::playerActionsFollowTheGame()
{
    QFETCH(QString, game);
    QFETCH(QByteArray, header);
    QFETCH(int, action);
    QFETCH(QString, menuEntry);
    QFETCH(QString, missingReason);
    QFETCH(QList<QByteArray>, sent);
    QVERIFY(startOn(game));
    QVERIFY(selectPlayer(u"Big Bob"_s));
    QAbstractButton* button = playerButton(action);
    QCOMPARE(button->isEnabled(), missingReason.isEmpty());
    QCOMPARE(button->toolTip(), missingReason.isEmpty() ? PlayerToolTips[action] : missingReason);

    if (!menuEntry.isEmpty()) {
        QMenu* menu =
            popUpPlayerMenu(playerTable()->visualItemRect(playerTable()->currentItem()).center());
        const QAction* entry = menu->findChild<QAction*>(menuEntry);
        QCOMPARE(entry->isEnabled(), missingReason.isEmpty());
        if (!missingReason.isEmpty())
            QCOMPARE(entry->toolTip(), missingReason);
        menu->hide();
    }

    button->click();
    // A removal reads the table before and after: the whole exchange.
    if (sent.contains(request(header, "status"))) {
        QTRY_COMPARE_WITH_TIMEOUT(fixture->statusRequests(), sent, WireTimeoutMs);
        return;
    }
    QCOMPARE(statusRequestsBeforeAList(header), sent);
}

void TestProfileControls::limitsDialogHoldsTheGamesLimits_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArrayList>("variables");
    QTest::addColumn<QStringList>("fields");
    // Empty where the form has labels of its own.
    QTest::addColumn<QStringList>("captions");
    QTest::addRow("first game") << u"cod"_s << FirstGameHeader
                                << QByteArrayList{"scr_dm_timelimit",   "scr_tdm_timelimit",
                                                  "scr_re_timelimit",   "scr_bel_timelimit",
                                                  "scr_sd_timelimit",   "scr_dm_scorelimit",
                                                  "scr_tdm_scorelimit", "scr_re_scorelimit",
                                                  "scr_bel_scorelimit", "scr_sd_scorelimit",
                                                  "scr_re_graceperiod", "scr_sd_graceperiod"}
                                << QStringList{u"txtDm"_s,   u"txtTdm"_s,  u"TxtRet"_s,
                                               u"TxtBeh"_s,  u"txtSd"_s,   u"txtSdm"_s,
                                               u"txtStdm"_s, u"txtSret"_s, u"txtSbeh"_s,
                                               u"txtSSd"_s,  u"txtGret"_s, u"txtGSd"_s}
                                << QStringList();
    QTest::addRow("Quake III engine")
        << u"q3"_s << QuakeHeader << QByteArrayList{"timelimit", "fraglimit", "capturelimit"}
        << QStringList{u"txtTimelimit"_s, u"txtFraglimit"_s, u"txtCapturelimit"_s}
        << QStringList{u"Time limit (minutes)"_s, u"Frag limit"_s, u"Capture limit"_s};
}

void TestProfileControls::limitsDialogHoldsTheGamesLimits()
{
    QFETCH(QString, game);
    QFETCH(QByteArray, header);
    QFETCH(QByteArrayList, variables);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, captions);
    QVERIFY(startOn(game));
    for (qsizetype limit = 0; limit < variables.size(); ++limit)
        fixture->server.setCvar(QString::fromLatin1(variables[limit]), QString::number(limit + 10));

    QStringList shown;
    QStringList labels;
    bool ownFrameShown = false;
    whenDialogShows(fixture->bar(), u"frmScore"_s, [&](QDialog& dialog) {
        ownFrameShown = dialog.findChild<QGroupBox*>(u"fraTime"_s)->isVisible();
        const auto* layout = dialog.findChild<QFormLayout*>(u"layLimits"_s);
        for (const QString& name : std::as_const(fields)) {
            auto* field = dialog.findChild<QLineEdit*>(name);
            shown.append(field->isVisible() ? field->text() : u"hidden"_s);
            if (auto* label = qobject_cast<QLabel*>(layout->labelForField(field)))
                labels.append(label->text());
        }
        auto* first = dialog.findChild<QLineEdit*>(fields.first());
        first->clear();
        QTest::keyClicks(first, u"7"_s);
        dialog.findChild<QPushButton*>(u"cmdOk"_s)->click();
    });
    fixture->click(u"cmdTimeLimit"_s);

    QStringList fromServer;
    QList<QByteArray> expected;
    for (qsizetype limit = 0; limit < variables.size(); ++limit) {
        fromServer.append(QString::number(limit + 10));
        expected.append(request(header, variables[limit]));
    }
    QCOMPARE(shown, fromServer);
    QCOMPARE(labels, captions);
    QCOMPARE(ownFrameShown, captions.isEmpty());
    for (qsizetype limit = 0; limit < variables.size(); ++limit) {
        const QByteArray value = limit == 0 ? "7" : QByteArray::number(limit + 10);
        expected.append(request(header, variables[limit] + " \"" + value + '"'));
    }
    QTRY_COMPARE_WITH_TIMEOUT(fixture->queryRequests(), expected, WireTimeoutMs);
}

void TestProfileControls::controlsComeBackWithAFirstGameServer()
{
    QVERIFY(startOn(u"q3"_s));
    // Opened on no row: the menu's ban says why it is off, and must not keep
    // saying so once the game has bans again.
    const QPoint belowTheRows(2, playerTable()->viewport()->height() - 2);
    QMenu* menu = popUpPlayerMenu(belowTheRows);
    QCOMPARE(menu->findChild<QAction*>(u"actTempBan"_s)->toolTip(), NoTempBans);
    menu->hide();
    auto* bans = fixture->find<QPushButton>(u"cmdBans"_s);
    const QString bansToolTip = bans->toolTip();
    QVERIFY(bans->isEnabled());
    fixture->server.setGame(GameDialect::callOfDuty());
    QVERIFY(fixture->reconnect());

    for (qsizetype button = 0; button < SwitchButtons.size(); ++button)
        QCOMPARE(fixture->find<QPushButton>(SwitchButtons[button])->toolTip(),
                 SwitchToolTips[button]);
    // The server's kill cam state is shown again: the other button is usable.
    QCOMPARE(int(fixture->find<QPushButton>(u"cmdKillCam_0"_s)->isEnabled()) +
                 int(fixture->find<QPushButton>(u"cmdKillCam_1"_s)->isEnabled()),
             1);
    for (int action = 0; action < PlayerToolTips.size(); ++action) {
        QVERIFY(playerButton(action)->isEnabled());
        QCOMPARE(playerButton(action)->toolTip(), PlayerToolTips[action]);
    }
    menu = popUpPlayerMenu(belowTheRows);
    // An entry without a tooltip of its own is left with its caption.
    QCOMPARE(menu->findChild<QAction*>(u"actTempBan"_s)->toolTip(), u"Temporary ban"_s);
    menu->hide();
    QVERIFY(!bans->isEnabled());
    QCOMPARE(bans->toolTip(), u"This game has no ban list the program can read"_s);
    QVERIFY(bans->toolTip() != bansToolTip);
    auto* cmbFF = fixture->find<QComboBox>(u"cmbFF"_s);
    QCOMPARE(cmbFF->count(), 4);
    fixture->server.clearReceived();
    pickLastEntry(*cmbFF);
    QTRY_COMPARE_WITH_TIMEOUT(fixture->queryRequests(),
                              QList<QByteArray>{request(FirstGameHeader, "scr_friendlyfire \"3\"")},
                              WireTimeoutMs);
}

void TestProfileControls::bansOnTheOpenSourceEngine()
{
    QVERIFY(startOn(u"q3"_s));
    auto* output = fixture->find<QPlainTextEdit>(u"txtResult"_s);
    auto* log = fixture->find<QPlainTextEdit>(u"txtLog"_s);
    const QString logBefore = log->toPlainText();
    // A bot: the server's reason, and nothing logged.
    QVERIFY(selectPlayer(u"Sarge"_s));
    playerButton(2)->click();
    QTRY_VERIFY2_WITH_TIMEOUT(
        output->toPlainText().contains(u"Error: Can ban players connected via the internet only."),
        qPrintable(output->toPlainText()), WireTimeoutMs);
    QCOMPARE(log->toPlainText(), logBefore);
    // A player from the internet: banned, then kicked, and logged.
    QVERIFY(selectPlayer(u"Big Bob"_s));
    playerButton(2)->click();
    QTRY_VERIFY2_WITH_TIMEOUT(log->toPlainText().contains(u"] Admin ban: Big Bob"_s),
                              qPrintable(log->toPlainText()), WireTimeoutMs);
    QVERIFY(fixture->statusRequests().contains(request(QuakeHeader, "clientkick 2")));
    // The kick took the player out: the list asked for after the pause no
    // longer has him.
    QTRY_VERIFY_WITH_TIMEOUT(playerTable()->findItems(u"Big Bob"_s, Qt::MatchExactly).isEmpty(),
                             3 * WireTimeoutMs);

    fixture->click(u"cmdBans"_s);
    auto* window = fixture->find<QWidget>(u"frmBans"_s);
    auto* list = window->findChild<QTreeWidget*>(u"lstBans"_s);
    const auto* status = window->findChild<QLabel*>(u"lblBansStatus"_s);
    QVERIFY(window->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItemCount(), 1, WireTimeoutMs);
    QCOMPARE(list->topLevelItem(0)->text(1), u"198.51.100.23/32"_s);
    QCOMPARE(status->text(), u"1 address banned."_s);
    auto* remove = window->findChild<QPushButton*>(u"cmdRemoveBan"_s);
    QVERIFY(!remove->isEnabled());
    list->setCurrentItem(list->topLevelItem(0));
    ConfirmBox::setNextAnswer({true, false});
    remove->click();

    QCOMPARE(ConfirmBox::lastText(), u"Let 198.51.100.23/32 in again?"_s);
    QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItemCount(), 0, WireTimeoutMs);
    QCOMPARE(status->text(),
             u"Removed the ban on 198.51.100.23/32.\nThe server bans no address."_s);
    QVERIFY(fixture->statusRequests().contains(request(QuakeHeader, "bandel 198.51.100.23/32")));
}

void TestProfileControls::banListKeepsNothingOfTheServerBefore()
{
    QVERIFY(startOn(u"q3"_s));
    bool banned = false;
    fixture->session().runCommand(
        u"banaddr 203.0.113.7", fixture->find<QWidget>(u"Led"_s),
        [&banned](const Verdict& verdict, const QString&) { banned = verdict.accepted(); });
    QTRY_VERIFY_WITH_TIMEOUT(banned, WireTimeoutMs);
    fixture->click(u"cmdBans"_s);
    auto* window = fixture->find<QWidget>(u"frmBans"_s);
    auto* list = window->findChild<QTreeWidget*>(u"lstBans"_s);
    QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItemCount(), 1, WireTimeoutMs);

    GameServerEmulator other;
    other.setGame(GameDialect::quake3());
    QVERIFY(other.listen());
    fixture->fleet().switchTo(u"127.0.0.1"_s, QString::number(other.port()));

    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(!window->findChild<QLabel*>(u"lblBansStatus"_s)->text().contains(u"banned"_s));
}

void TestProfileControls::mapChangeSaysWhyTheServerRefused_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("standardMap");
    QTest::addColumn<QString>("missingMap");
    QTest::addColumn<QString>("reason");
    QTest::addRow("first game") << u"cod"_s << u"mp_harbor"_s << u"mp_nowhere"_s
                                << u"map: Can't find map maps/mp/mp_nowhere.bsp"_s;
    QTest::addRow("Quake III engine") << u"q3"_s << u"oa_dm1"_s << u"mp_carentan"_s
                                      << u"map: Can't find map maps/mp_carentan.bsp"_s;
}

void TestProfileControls::mapChangeSaysWhyTheServerRefused()
{
    QFETCH(QString, game);
    QFETCH(QString, standardMap);
    QFETCH(QString, missingMap);
    QFETCH(QString, reason);
    QVERIFY(startOn(game, u"[Maps]\r\nmp_harbor=1\r\n"_s));
    QString selected;
    whenDialogShows(fixture->bar(), u"frmMaps"_s, [&](QDialog& dialog) {
        // The server's own map, among the game's standard maps.
        const QListWidgetItem* current =
            dialog.findChild<QListWidget*>(u"lstMaps"_s)->currentItem();
        selected = current ? current->text() : QString();
        auto* userMap = dialog.findChild<QComboBox*>(u"cmbUserMap"_s);
        QTest::keyClicks(userMap, missingMap);
        QTest::keyClick(userMap, Qt::Key_Return);
    });

    QVERIFY(fixture->click(u"cmdMaps_0"_s));

    QCOMPARE(selected, standardMap);
    const auto* lamp = fixture->find<QWidget>(u"Led"_s);
    QTRY_VERIFY2_WITH_TIMEOUT(lamp->toolTip().contains(reason), qPrintable(lamp->toolTip()),
                              WireTimeoutMs);
}

void TestProfileControls::latchedGameTypeIsPendingUntilTheRestart_data()
{
    QTest::addColumn<bool>("restartRefused");
    QTest::addColumn<QString>("value");

    QTest::addRow("restart answered: pending, then current") << false << u"4"_s;
    QTest::addRow("restart refused: still pending") << true << u"0"_s;
}

// The engine latches its game type: the write is taken, and the value the
// server runs with changes only at the restart.
void TestProfileControls::latchedGameTypeIsPendingUntilTheRestart()
{
    QFETCH(bool, restartRefused);
    QFETCH(QString, value);
    QVERIFY(startOn(u"q3"_s));
    if (restartRefused)
        fixture->server.removeCommand(u"map_restart"_s);
    QSignalSpy pending(fixture->bar().findChild<OptionCommands*>(),
                       &OptionCommands::pendingChanged);
    QVERIFY(pending.isValid());
    whenDialogShows(fixture->bar(), u"frmGameType"_s, [](QDialog& dialog) {
        clickEntry(dialog.findChild<QListWidget*>(u"lstGameType"_s), u"Capture the Flag"_s);
        press(dialog, u"cmdOk"_s);
    });
    QVERIFY(fixture->click(u"cmdMaps_1"_s));

    const QByteArrayList sent{"g_gametype \"4\"", "map_restart 0", "g_gametype"};
    QList<QByteArray> expected;
    for (const QByteArray& command : sent)
        expected.append(request(QuakeHeader, command));
    QTRY_COMPARE_WITH_TIMEOUT(fixture->queryRequests(), expected, WireTimeoutMs);
    const QString line = u"g_gametype: \"4\" pending, from the next map restart"_s;
    QTRY_COMPARE_WITH_TIMEOUT(pending.count(), 2, WireTimeoutMs);
    QCOMPARE(pending.at(0).at(0).toString(), line);
    QCOMPARE(pending.at(1).at(0).toString(), restartRefused ? line : QString());
    QCOMPARE(fixture->find<StatusLamp>(u"Led"_s)->stateText().endsWith(line), restartRefused);
    QCOMPARE(fixture->server.cvar(u"g_gametype"_s), value);

    // Away to another server and back: the server's state still tells what
    // it runs and what it holds for the restart, at once.
    QVERIFY(fixture->settingsDocument().setValues(
        {{u"SavedServer:Here"_s, u"Host"_s, u"127.0.0.1"_s},
         {u"SavedServer:Here"_s, u"Port"_s, QString::number(fixture->server.port())}}));
    fixture->fleet().switchTo(u"203.0.113.9"_s, u"27960"_s);
    QVERIFY(!fixture->find<StatusLamp>(u"Led"_s)->stateText().endsWith(line));
    fixture->fleet().switchTo(u"127.0.0.1"_s, QString::number(fixture->server.port()));
    QCOMPARE(fixture->find<StatusLamp>(u"Led"_s)->stateText().endsWith(line), restartRefused);
    const QListWidgetItem* type = fixture->find<QListWidget>(u"lstGameType"_s)->currentItem();
    QCOMPARE(type ? type->text() : QString(), u"Capture the Flag"_s);
}

// Another admin latched the type: the read-back finds it pending, and a
// public answer once the server runs it (a map rotation) ends it.
void TestProfileControls::gameTypeLatchedElsewhereIsPendingUntilTheServerRunsIt()
{
    QVERIFY(startOn(u"q3"_s));
    fixture->server.answerFor(request(QuakeHeader, "g_gametype 4"));
    QVERIFY(fixture->reconnect());
    const auto* lamp = fixture->find<StatusLamp>(u"Led"_s);
    const QString line = u"g_gametype: \"4\" pending, from the next map restart"_s;
    QVERIFY2(lamp->stateText().endsWith(line), qPrintable(lamp->stateText()));

    fixture->server.answerFor(request(QuakeHeader, "map_restart 0"));
    QCOMPARE(fixture->server.cvar(u"g_gametype"_s), u"4"_s);
    bool answered = false;
    fixture->session().requestPublicStatus(
        &fixture->bar(), [&answered](const std::optional<PublicStatus>&) { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, WireTimeoutMs);
    QVERIFY2(!lamp->stateText().contains(u"pending"_s), qPrintable(lamp->stateText()));
    const QListWidgetItem* type = fixture->find<QListWidget>(u"lstGameType"_s)->currentItem();
    QCOMPARE(type ? type->text() : QString(), u"Capture the Flag"_s);
}

QTEST_MAIN(TestProfileControls)
#include "tst_profile_controls.moc"
