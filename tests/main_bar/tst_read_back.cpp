// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "link/server_heartbeat.h"
#include "tests/main_bar/bar_fixture.h"
#include "tests/support/warning_free_test.h"
#include "ui/main_bar/lamp_status.h"
#include "ui/main_bar/status_lamp.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTime>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The game named in the settings rather than told by the public status query.
const QString FirstGameNamed = u"Profile=Call of Duty\r\n"_s;

// What the server holds before the bar reads it back.
struct ServerState {
    // The values are the texts the server holds, such as "sd" or "2", not row numbers or labels.
    QString gameType;
    QString friendlyFire;
    QString killCam;
    QString freeLook;
    QString spectateEnemy;
    QString teamBalance;
    // Unlike the others this is not a variable: it is set with setMap(), and the bar learns it
    // from the status request that ends a read-back.
    QString map;
};

// Changes the emulator only. The bar shows the new values after its next read-back, so a test
// calls this before start() or reconnect().
void load(GameServerEmulator& server, const ServerState& state)
{
    server.setCvar(u"g_gametype"_s, state.gameType);
    server.setCvar(u"scr_friendlyfire"_s, state.friendlyFire);
    server.setCvar(u"scr_killcam"_s, state.killCam);
    server.setCvar(u"scr_freelook"_s, state.freeLook);
    server.setCvar(u"scr_spectateenemy"_s, state.spectateEnemy);
    server.setCvar(u"scr_teambalance"_s, state.teamBalance);
    server.setMap(state.map);
}

// The pair's button of the given state is the disabled one.
bool showsState(const BarFixture& fixture, const QString& pair, int state)
{
    const auto* off = fixture.find<QPushButton>(pair + u"_0"_s);
    const auto* on = fixture.find<QPushButton>(pair + u"_1"_s);
    // For state 1 the off button must be enabled and the on button disabled. With both enabled, as
    // before any report, the result is false for either state.
    return off->isEnabled() == (state != 0) && on->isEnabled() == (state == 0);
}

// Gives -1 both when the dialog does not exist and when it has no row selected; callers cannot
// tell the two apart.
int gameTypeRow(const BarFixture& fixture)
{
    const auto* dialog = fixture.find<QDialog>(u"frmGameType"_s);
    return dialog ? dialog->findChild<QListWidget*>(u"lstGameType"_s)->currentRow() : -1;
}

QColor lampColour(const BarFixture& fixture)
{
    return fixture.find<StatusLamp>(u"Led"_s)->color();
}

QString lampToolTip(const BarFixture& fixture)
{
    return fixture.find<StatusLamp>(u"Led"_s)->toolTip();
}

// Given in the field order of ServerState. Free look is 0 while the other two switches are 1, and
// the two lists hold 2 and 3, so answers swapped between such controls would be noticed.
const ServerState SearchAndDestroy{u"sd"_s, u"2"_s, u"1"_s,          u"0"_s,
                                   u"1"_s,  u"3"_s, u"mp_brecourt"_s};

// A failed check leaves only this helper: the test is marked as failed, but its remaining lines
// still run.
void verifyControlsShowSearchAndDestroy(const BarFixture& fixture)
{
    QCOMPARE(gameTypeRow(fixture), 4);
    QVERIFY(showsState(fixture, u"cmdKillCam"_s, 1));
    QVERIFY(showsState(fixture, u"cmdFL"_s, 0));
    QVERIFY(showsState(fixture, u"cmdEs"_s, 1));
    QCOMPARE(fixture.find<QComboBox>(u"cmbFF"_s)->currentText(), u"2 - Reflective"_s);
    QCOMPARE(fixture.find<QComboBox>(u"cmbTb"_s)->currentText(), u"3 - within 3 player"_s);
}

void verifyShowsSearchAndDestroy(const BarFixture& fixture)
{
    verifyControlsShowSearchAndDestroy(fixture);
    QCOMPARE(fixture.session().currentMap(), u"mp_brecourt"_s);
    QCOMPARE(lampColour(fixture), LampStatus::BrightGreen);
}

// What a bar shows before the server has reported anything.
void verifyShowsNothingReported(const BarFixture& fixture)
{
    QCOMPARE(gameTypeRow(fixture), -1);
    for (const QString& pair : {u"cmdKillCam"_s, u"cmdFL"_s, u"cmdEs"_s}) {
        QVERIFY(fixture.find<QPushButton>(pair + u"_0"_s)->isEnabled());
        QVERIFY(fixture.find<QPushButton>(pair + u"_1"_s)->isEnabled());
    }
    for (const QString& list : {u"cmbFF"_s, u"cmbTb"_s}) {
        // The lists have an editable text field, so an index of -1 does not by itself prove that
        // no text is shown.
        QCOMPARE(fixture.find<QComboBox>(list)->currentIndex(), -1);
        QCOMPARE(fixture.find<QComboBox>(list)->currentText(), QString());
    }
}

// How the server treats the bar's requests, which always carry "pw1".
enum class Behaviour { Answering, WrongPassword, NoPasswordSet, Silent, WithoutTheVariables };

// Sets password, missing password and silence anew on each call, so a later call undoes an earlier
// one. Removed variables are the exception: they stay removed until load() sets them again.
void apply(GameServerEmulator& server, Behaviour behaviour)
{
    server.setPassword(behaviour == Behaviour::WrongPassword ? u"pw2"_s : u"pw1"_s);
    server.setNoPasswordSet(behaviour == Behaviour::NoPasswordSet);
    server.setSilent(behaviour == Behaviour::Silent);
    if (behaviour == Behaviour::WithoutTheVariables) {
        // Only the six variables go. The status request is still answered, so such a server still
        // counts as connected and still reports its map.
        for (const QString& name :
             {u"g_gametype"_s, u"scr_friendlyfire"_s, u"scr_killcam"_s, u"scr_freelook"_s,
              u"scr_spectateenemy"_s, u"scr_teambalance"_s})
            server.removeCvar(name);
    }
}

// The lamp as it was when the server got the first request of a read-back.
class LampAtFirstRequest {
public:
    // Has to be created after the fixture and before the read-back it watches. It also clears the
    // server's record, so requests counted later belong to that read-back alone.
    explicit LampAtFirstRequest(BarFixture& fixture)
    {
        fixture.server.clearReceived();
        QObject::connect(&fixture.server, &GameServerEmulator::datagramReceived, &context,
                         [this, &fixture] {
                             // Later requests must not overwrite the values, because the lamp may
                             // have changed by then.
                             if (seen)
                                 return;
                             seen = true;
                             colour = lampColour(fixture);
                             toolTip = lampToolTip(fixture);
                         });
    }

    bool seen = false;
    QColor colour;
    QString toolTip;

private:
    // Receiver of the connection, since this class is no QObject itself. As the last member it is
    // destroyed first, which ends the connection before the values the handler writes to are gone.
    QObject context;
};

QString serverOf(const BarFixture& fixture)
{
    return u"127.0.0.1:"_s + QString::number(fixture.server.port());
}

QTime wholeSecondNow()
{
    // The lamp shows whole seconds, so the milliseconds are dropped from the starting point.
    const QTime now = QTime::currentTime();
    return {now.hour(), now.minute(), now.second()};
}

// pattern with {server} for the emulator's address and {time} for the second
// the settings were read, some second from since to now: the one the lamp
// shows when it is one of them.
QString expectedToolTip(const BarFixture& fixture, QString pattern, QTime since)
{
    pattern.replace(u"{server}"_s, serverOf(fixture));
    const QString shown = lampToolTip(fixture);
    // A read-back may run across a change of second. With since at 12:00:05 and the present at
    // 12:00:07, the texts for :05, :06 and :07 are tried.
    for (int second = 0; second <= since.secsTo(QTime::currentTime()); ++second) {
        QString candidate = pattern;
        candidate.replace(u"{time}"_s, since.addSecs(second).toString(u"HH:mm:ss"_s));
        if (candidate == shown)
            return candidate;
    }
    // No second fits, so a {time} in the pattern stays unfilled and the caller's comparison fails
    // with a readable expected text.
    return pattern;
}

// {server} stays open in these texts because the emulator's port is known only at run time;
// expectedToolTip() fills it in.
const QString Reading = u"Reading the server's settings from {server}…"_s;
const QString Refused = u"{server} refused the password"_s;
const QString NoPasswordSet =
    u"No remote-console password is set on {server}, so it runs no commands"_s;
const QString NoAnswer = u"No answer from {server}"_s;

} // namespace

class TestReadBack : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareTestRun(); }

    void beforeReadBackBothButtonsOfEachPairAreEnabled()
    {
        QTemporaryDir folder;
        // Never shown, so nothing is read.
        SettingsDocument settings(folder.filePath(u"ravlo.ini"_s));
        ServerFleet fleet(settings);
        const MainBar bar(fleet, settings, folder.path());
        for (const QString& button : {u"cmdKillCam_0"_s, u"cmdKillCam_1"_s, u"cmdFL_0"_s,
                                      u"cmdFL_1"_s, u"cmdEs_0"_s, u"cmdEs_1"_s})
            QVERIFY(bar.findChild<QPushButton*>(button)->isEnabled());
        // Nothing the bar waits for holds its panel shut.
        QVERIFY(bar.findChild<QPushButton*>(u"cmdCommands"_s)->isEnabled());
    }

    void aSilentServerNeverHoldsThePanelShut()
    {
        // Named: with the game unknown nothing would be asked of a silent
        // server.
        BarFixture fixture(FirstGameNamed);
        fixture.server.setSilent(true);
        const std::unique_ptr<QSignalSpy> finished = fixture.show();
        auto* expand = fixture.find<QPushButton>(u"cmdCommands"_s);
        const QString ownTip = expand->toolTip();

        QTRY_VERIFY(expand->toolTip().endsWith(u"reading the server's settings, 1 of 7…"_s));
        QVERIFY(expand->isEnabled());
        QCOMPARE(expand->toolTip(),
                 ownTip + u"\nStill running: reading the server's settings, 1 of 7…"_s);
        expand->click();
        QVERIFY(fixture.find<QWidget>(u"cmdReconnect"_s)->isVisibleTo(&fixture.bar()));
        QVERIFY(fixture.bar().height() >
                fixture.find<QWidget>(u"cmdReconnect"_s)->geometry().bottom());
        fixture.server.setSilent(false);
        QVERIFY(finished->wait(20000));
        QCOMPARE(expand->toolTip(), ownTip);
    }

    void readBackShowsServerSettings()
    {
        BarFixture fixture;
        fixture.server.setPassword(u"pw1"_s);
        load(fixture.server, SearchAndDestroy);

        QVERIFY(fixture.start(u"pw1"_s));

        // A read is the variable's name alone, where a write would add a quoted value. The order
        // is fixed, with status last.
        QCOMPARE(fixture.queryRequests(), QList<QByteArray>({
                                              wire("rcon \"pw1\" g_gametype"),
                                              wire("rcon \"pw1\" scr_friendlyfire"),
                                              wire("rcon \"pw1\" scr_killcam"),
                                              wire("rcon \"pw1\" scr_freelook"),
                                              wire("rcon \"pw1\" scr_spectateenemy"),
                                              wire("rcon \"pw1\" scr_teambalance"),
                                              wire("rcon \"pw1\" status"),
                                          }));
        verifyShowsSearchAndDestroy(fixture);
        const QPalette server = fixture.find<QLineEdit>(u"txtServer"_s)->palette();
        QCOMPARE(server.color(QPalette::Base), QColor(255, 0, 0));
    }

    void gameTypeMatchesWithoutRegardToCase()
    {
        BarFixture fixture;
        fixture.server.setCvar(u"g_gametype"_s, u"BEL"_s);
        QVERIFY(fixture.start());
        // Row 3 is the type "bel", which the server holds here in capitals.
        QCOMPARE(gameTypeRow(fixture), 3);
    }

    void firstReadBackLightsTheLampOnlyForAnAnswer_data()
    {
        QTest::addColumn<Behaviour>("behaviour");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("toolTip");

        QTest::addRow("answering")
            << Behaviour::Answering << LampStatus::BrightGreen
            << u"Connected to {server}, map mp_brecourt, settings read at {time}\n"
               "Game profile: Call of Duty\nCoDHost, 4 players"_s;
        QTest::addRow("wrong password")
            << Behaviour::WrongPassword << LampStatus::DarkGreen << Refused;
        QTest::addRow("no password set")
            << Behaviour::NoPasswordSet << LampStatus::DarkGreen << NoPasswordSet;
        QTest::addRow("silent") << Behaviour::Silent << LampStatus::DarkGreen << NoAnswer;
    }

    void firstReadBackLightsTheLampOnlyForAnAnswer()
    {
        QFETCH(Behaviour, behaviour);
        QFETCH(QColor, colour);
        QFETCH(QString, toolTip);
        // The silent server's time-outs pass on the fixture's own time.
        BarFixture fixture({}, FixtureTime::Manual);
        load(fixture.server, SearchAndDestroy);
        apply(fixture.server, behaviour);
        LampAtFirstRequest reading(fixture);
        const QTime since = wholeSecondNow();

        QVERIFY(fixture.start(u"pw1"_s));

        QVERIFY(reading.seen);
        QCOMPARE(reading.colour, LampStatus::DarkGreen);
        QCOMPARE(reading.toolTip, expectedToolTip(fixture, Reading, since));
        QCOMPARE(lampColour(fixture), colour);
        QCOMPARE(lampToolTip(fixture), expectedToolTip(fixture, toolTip, since));
        if (behaviour == Behaviour::Answering)
            verifyControlsShowSearchAndDestroy(fixture);
        else
            verifyShowsNothingReported(fixture);
    }

    void laterReadBackKeepsWhatTheServerReported_data()
    {
        QTest::addColumn<Behaviour>("behaviour");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("settings");

        QTest::addRow("wrong password") << Behaviour::WrongPassword << 7 << QString()
                                        << LampStatus::DarkGreen << Refused << QString();
        QTest::addRow("no password set") << Behaviour::NoPasswordSet << 7 << QString()
                                         << LampStatus::DarkGreen << NoPasswordSet << QString();
        // Named, so the read-back asks a server gone silent as well.
        QTest::addRow("silent, after an answering server")
            << Behaviour::Silent << 28 << u"mp_brecourt"_s << LampStatus::DarkGreen << NoAnswer
            << FirstGameNamed;
        QTest::addRow("answers without is:")
            << Behaviour::WithoutTheVariables << 7 << u"mp_brecourt"_s << LampStatus::BrightGreen
            << u"Connected to {server}, map mp_brecourt, settings read at {time}\n"
               "Game profile: Call of Duty\nCoDHost, 4 players"_s
            << QString();
    }

    void laterReadBackKeepsWhatTheServerReported()
    {
        QFETCH(Behaviour, behaviour);
        QFETCH(int, requests);
        QFETCH(QString, map);
        QFETCH(QColor, colour);
        QFETCH(QString, toolTip);
        QFETCH(QString, settings);
        BarFixture fixture(settings, FixtureTime::Manual);
        load(fixture.server, SearchAndDestroy);
        apply(fixture.server, Behaviour::Answering);
        QVERIFY(fixture.start(u"pw1"_s));
        apply(fixture.server, behaviour);
        LampAtFirstRequest reading(fixture);
        const QTime since = wholeSecondNow();

        QVERIFY(fixture.reconnect());

        QCOMPARE(fixture.queryRequests().size(), requests);
        QVERIFY(reading.seen);
        QCOMPARE(reading.colour, LampStatus::DarkGreen);
        QCOMPARE(reading.toolTip, expectedToolTip(fixture, Reading, since));
        verifyControlsShowSearchAndDestroy(fixture);
        QCOMPARE(fixture.session().currentMap(), map);
        QCOMPARE(lampColour(fixture), colour);
        QCOMPARE(lampToolTip(fixture), expectedToolTip(fixture, toolTip, since));
    }

    void reconnectDuringAReadBackStartsItAfresh()
    {
        BarFixture fixture;
        QVERIFY(fixture.start());
        load(fixture.server, SearchAndDestroy);
        // Slow enough that the second press comes in the middle of the first
        // read-back.
        fixture.server.setAnswerDelayMs(150);
        // At 150 ms an answer, seven requests take more than a second, so a press at 400 ms falls
        // well inside the first read-back.
        QTimer::singleShot(400, fixture.find<QPushButton>(u"cmdReconnect"_s), &QPushButton::click);

        QVERIFY(fixture.reconnect());
        fixture.server.setAnswerDelayMs(0);

        verifyShowsSearchAndDestroy(fixture);
        // The second read-back is complete and last: its seven requests end
        // what the server got.
        const QList<QByteArray> requests = fixture.queryRequests();
        // Requests of the abandoned read-back may come before these, so only the last seven are
        // looked at. The password is empty because start() was called without one.
        QCOMPARE(requests.mid(requests.size() - 7).constFirst(), wire("rcon \"\" g_gametype"));
        QCOMPARE(requests.constLast(), wire("rcon \"\" status"));
    }

    void optionClickDuringAReadBackTakesNoAnswerOfIt()
    {
        BarFixture fixture;
        load(fixture.server, SearchAndDestroy);
        QVERIFY(fixture.start());
        QVERIFY(fixture.find<QPushButton>(u"cmdFL_1"_s)->isEnabled());
        fixture.server.setAnswerDelayMs(100);
        // While the game type is being read, the user switches free look on.
        QTimer::singleShot(20, fixture.find<QPushButton>(u"cmdFL_1"_s), &QPushButton::click);

        QVERIFY(fixture.reconnect());

        QCOMPARE(fixture.server.cvar(u"scr_freelook"_s), u"1"_s);
        QCOMPARE(gameTypeRow(fixture), 4);
        QVERIFY(showsState(fixture, u"cmdKillCam"_s, 1));
        QVERIFY(showsState(fixture, u"cmdFL"_s, 1));
        QVERIFY(showsState(fixture, u"cmdEs"_s, 1));
        QCOMPARE(fixture.find<QComboBox>(u"cmbFF"_s)->currentText(), u"2 - Reflective"_s);
        QCOMPARE(fixture.find<QComboBox>(u"cmbTb"_s)->currentText(), u"3 - within 3 player"_s);
        QCOMPARE(fixture.session().currentMap(), u"mp_brecourt"_s);
    }

    void floodGuardedServerIsReadCompletely()
    {
        // The guard and the session's pace on the same time of the fixture's own.
        BarFixture fixture({}, FixtureTime::Manual);
        fixture.server.setFloodGuard(FloodGuard::global(500));
        load(fixture.server, SearchAndDestroy);

        QVERIFY(fixture.start());

        verifyShowsSearchAndDestroy(fixture);
    }
};

QTEST_MAIN(TestReadBack)
#include "tst_read_back.moc"
