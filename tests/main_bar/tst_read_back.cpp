#include "tests/main_bar/bar_fixture.h"
#include "ui/main_bar/status_lamp.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What the server holds before the bar reads it back.
struct ServerState {
    QString gameType;
    QString friendlyFire;
    QString killCam;
    QString freeLook;
    QString spectateEnemy;
    QString teamBalance;
    QString map;
};

void Load(GameServerEmulator& server, const ServerState& state)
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
bool ShowsState(const BarFixture& fixture, const QString& pair, int state)
{
    const auto* off = fixture.find<QPushButton>(pair + u"_0"_s);
    const auto* on = fixture.find<QPushButton>(pair + u"_1"_s);
    return off->isEnabled() == (state != 0) && on->isEnabled() == (state == 0);
}

int GameTypeRow(const BarFixture& fixture)
{
    const auto* dialog = fixture.find<QDialog>(u"frmGameType"_s);
    return dialog ? dialog->findChild<QListWidget*>(u"lstGameType"_s)->currentRow() : -1;
}

QColor LampColour(const BarFixture& fixture)
{
    return fixture.find<StatusLamp>(u"Led"_s)->color();
}

const ServerState SearchAndDestroy{u"sd"_s, u"2"_s, u"1"_s,          u"0"_s,
                                   u"1"_s,  u"3"_s, u"mp_brecourt"_s};

void VerifyShowsSearchAndDestroy(const BarFixture& fixture)
{
    QCOMPARE(GameTypeRow(fixture), 4);
    QVERIFY(ShowsState(fixture, u"cmdKillCam"_s, 1));
    QVERIFY(ShowsState(fixture, u"cmdFL"_s, 0));
    QVERIFY(ShowsState(fixture, u"cmdEs"_s, 1));
    QCOMPARE(fixture.find<QComboBox>(u"cmbFF"_s)->currentText(), u"2 - Reflective"_s);
    QCOMPARE(fixture.find<QComboBox>(u"cmbTb"_s)->currentText(), u"3 - within 3 player"_s);
    QCOMPARE(fixture.session.CurrentMap(), u"mp_brecourt"_s);
    QCOMPARE(LampColour(fixture), StatusLamp::BrightGreen);
}

} // namespace

class TestReadBack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { PrepareTestRun(); }

    void beforeReadBackBothButtonsOfEachPairAreEnabled()
    {
        QTemporaryDir folder;
        // Never shown, so nothing is read.
        ServerSession session;
        const MainBar bar(session, folder.path());
        for (const QString& button : {u"cmdKillCam_0"_s, u"cmdKillCam_1"_s, u"cmdFL_0"_s,
                                      u"cmdFL_1"_s, u"cmdEs_0"_s, u"cmdEs_1"_s})
            QVERIFY(bar.findChild<QPushButton*>(button)->isEnabled());
        QVERIFY(!bar.findChild<QPushButton*>(u"cmdCommands"_s)->isEnabled());
    }

    void readBackShowsServerSettings()
    {
        BarFixture fixture;
        fixture.server.setPassword(u"pw1"_s);
        Load(fixture.server, SearchAndDestroy);

        QVERIFY(fixture.start(u"pw1"_s));

        QCOMPARE(fixture.queryRequests(), QList<QByteArray>({
                                              Wire("rcon \"pw1\" g_gametype"),
                                              Wire("rcon \"pw1\" scr_friendlyfire"),
                                              Wire("rcon \"pw1\" scr_killcam"),
                                              Wire("rcon \"pw1\" scr_freelook"),
                                              Wire("rcon \"pw1\" scr_spectateenemy"),
                                              Wire("rcon \"pw1\" scr_teambalance"),
                                              Wire("rcon \"pw1\" status"),
                                          }));
        VerifyShowsSearchAndDestroy(fixture);
        const QPalette server = fixture.find<QLineEdit>(u"txtServer"_s)->palette();
        QCOMPARE(server.color(QPalette::Base), QColor(255, 0, 0));
    }

    void gameTypeMatchesWithoutRegardToCase()
    {
        BarFixture fixture;
        fixture.server.setCvar(u"g_gametype"_s, u"BEL"_s);
        QVERIFY(fixture.start());
        QCOMPARE(GameTypeRow(fixture), 3);
    }

    void wrongPasswordShowsOffAndFirstEntries()
    {
        BarFixture fixture;
        fixture.server.setPassword(u"pw1"_s);
        Load(fixture.server, SearchAndDestroy);
        QVERIFY(fixture.start(u"pw1"_s));

        fixture.find<QLineEdit>(u"txtPassword"_s)->setText(u"wrong"_s);
        QVERIFY(fixture.reconnect());

        QCOMPARE(fixture.session.CurrentMap(), QString());
        QCOMPARE(LampColour(fixture), StatusLamp::DarkGreen);
        QVERIFY(ShowsState(fixture, u"cmdKillCam"_s, 0));
        QVERIFY(ShowsState(fixture, u"cmdFL"_s, 0));
        QVERIFY(ShowsState(fixture, u"cmdEs"_s, 0));
        QCOMPARE(fixture.find<QComboBox>(u"cmbFF"_s)->currentText(), u"0 - OFF"_s);
        QCOMPARE(fixture.find<QComboBox>(u"cmbTb"_s)->currentText(), u"0 - OFF"_s);
        QCOMPARE(GameTypeRow(fixture), 4);
    }

    void silentServerKeepsTheLastMap()
    {
        BarFixture fixture;
        Load(fixture.server, SearchAndDestroy);
        QVERIFY(fixture.start());
        fixture.server.setSilent(true);
        fixture.server.clearReceived();

        QVERIFY(fixture.reconnect());

        QCOMPARE(fixture.queryRequests().size(), 28);
        VerifyShowsSearchAndDestroy(fixture);
    }

    void floodGuardedServerIsReadCompletely()
    {
        BarFixture fixture;
        fixture.server.setFloodGuard(FloodGuard::global(500));
        Load(fixture.server, SearchAndDestroy);

        QVERIFY(fixture.start());

        VerifyShowsSearchAndDestroy(fixture);
    }
};

QTEST_MAIN(TestReadBack)
#include "tst_read_back.moc"
