// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_feed.h"
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "history/player_history.h"
#include "link/public_status.h"
#include "link/server_heartbeat.h"
#include "link/status_reader.h"
#include "settings/setting_entries.h"
#include "settings/settings_document.h"
#include "settings/settings_file.h"
#include "tests/support/warning_free_test.h"
#include "tools/emulator/game_server_emulator.h"
#include "ui/tray/server_notices.h"
#include "ui/tray/tray_icon.h"
#include "watch/server_watch.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using Kind = ServerNotices::Kind;

Q_DECLARE_METATYPE(ServerNotices::Kind)

namespace {

constexpr int WaitMs = 20000;

// A fleet whose current server is an emulator on 127.0.0.1, its heartbeat
// asking every 300 ms.
class NoticeRig {
public:
    NoticeRig()
    {
        server.listen();
        settings = std::make_unique<SettingsDocument>(folder.filePath(u"ravlo.ini"_s));
        // Unpaced, so questions left unanswered while it was silent do not
        // hold up the first ones it answers.
        settings->setValues({textEntry(Settings::ServerIP, u"127.0.0.1"_s),
                             textEntry(Settings::ServerPort, QString::number(server.port())),
                             wholeNumberEntry(Settings::RconInterval, 0)});
        fleet = std::make_unique<ServerFleet>(*settings);
        fleet->setHeartbeatIntervalMs(300);
        notices = std::make_unique<ServerNotices>(*fleet, *settings);
        told = std::make_unique<QSignalSpy>(notices.get(), &ServerNotices::notice);
    }

    QList<Kind> kinds() const
    {
        QList<Kind> seen;
        for (const QList<QVariant>& notice : *told)
            seen.append(notice.at(0).value<Kind>());
        return seen;
    }

    QTemporaryDir folder;
    GameServerEmulator server;
    std::unique_ptr<SettingsDocument> settings;
    std::unique_ptr<ServerFleet> fleet;
    std::unique_ptr<ServerNotices> notices;
    std::unique_ptr<QSignalSpy> told;
};

// One table a server answered: the status table or the public answer.
struct ServerTable {
    ServerTable() = default;
    ServerTable(QString at, QStringList listed, bool isPublic = false, QString word = {})
        : server(std::move(at))
        , names(std::move(listed))
        , publicAnswer(isPublic)
        , pingWord(std::move(word))
    {}

    QString server;
    QStringList names;
    bool publicAnswer = false;
    // Every row's ping word (CNCT, ZMBI) in a status table.
    QString pingWord;
};

// A fleet of a saved server and an unsaved one whose links never connect,
// the history in a file of its own and the tray told of its watched names as
// the bar tells it.
class WatchRig {
public:
    static constexpr QStringView Saved = u"203.0.113.10:28960";
    static constexpr QStringView Unsaved = u"203.0.113.20:28960";

    WatchRig()
    {
        QFile file(folder.filePath(u"ravlo.ini"_s));
        opened = file.open(QIODevice::WriteOnly) &&
                 file.write("[Server]\r\nServerIP=203.0.113.20\r\nServerPort=28960\r\n"
                            "[SavedServer:Alpha TDM]\r\nHost=203.0.113.10\r\nPort=28960\r\n") > 0;
        file.close();
        settings = std::make_unique<SettingsDocument>(file.fileName());
        fleet = std::make_unique<ServerFleet>(*settings);
        tray = std::make_unique<TrayIcon>(*fleet, *settings, bar, [] {});
        told = std::make_unique<QSignalSpy>(&tray->notices(), &ServerNotices::notice);
        QObject::connect(&history, &PlayerHistory::watchedNameJoined, &tray->notices(),
                         &ServerNotices::tellWatchedJoin);
        HistoryPlace place;
        place.filePath = folder.filePath(u"history.sqlite"_s);
        QSignalSpy ready(&history, &PlayerHistory::ready);
        history.open(place);
        opened = opened && ready.wait(WaitMs);
    }

    // What the feed hands the history for each table.
    void feed(const ServerTable& table)
    {
        if (table.publicAnswer) {
            PublicStatus answer;
            for (const QString& name : table.names)
                answer.players.append({0, 50, {}, name});
            history.recordPublicStatus(table.server, answer);
            return;
        }
        QList<PlayerRecord> players;
        for (const QString& name : table.names) {
            PlayerRecord player;
            player.clientNum = static_cast<qint32>(players.size());
            player.sentName = name + u"^7"_s;
            player.pingWord = table.pingWord;
            players.append(player);
        }
        history.recordTable(table.server, players);
    }

    QStringList texts() const
    {
        QStringList seen;
        for (const QList<QVariant>& notice : *told)
            seen.append(notice.at(0).value<Kind>() == Kind::WatchedJoin ? notice.at(2).toString()
                                                                        : u"another kind"_s);
        return seen;
    }

    QTemporaryDir folder;
    bool opened = false;
    QWidget bar;
    std::unique_ptr<SettingsDocument> settings;
    std::unique_ptr<ServerFleet> fleet;
    PlayerHistory history;
    std::unique_ptr<TrayIcon> tray;
    std::unique_ptr<QSignalSpy> told;
};

} // namespace

Q_DECLARE_METATYPE(ServerTable)

class TestServerNotices : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void eachHappeningIsToldOnce();
    void aKindSwitchedOffIsNotTold();
    void withoutATrayNothingIsShownAndNothingBreaks();
    void aWatchedNameJoining_data();
    void aWatchedNameJoining();
    void aWatchedNameIsToldFromTheHeartbeatsAnswers();
};

// What the heartbeat and the watch of a server say, each said twice over:
// every happening told once, in order.
void TestServerNotices::eachHappeningIsToldOnce()
{
    NoticeRig rig;
    ServerLink& link = rig.fleet->current();
    const QTime since(21, 14, 5);

    Q_EMIT link.heartbeat().silent(since);
    Q_EMIT link.heartbeat().silent(since);
    Q_EMIT link.heartbeat().answeredAgain();
    Q_EMIT link.heartbeat().answeredAgain();
    Q_EMIT link.watch().playerKicked(u"Sniper Wolf"_s);
    rig.notices->tellRefusal(u"Bad client slot: 7"_s);
    Q_EMIT link.heartbeat().silent(since);

    QCOMPARE(rig.kinds(), (QList<Kind>{Kind::ServerSilent, Kind::ServerBack, Kind::PingKick,
                                       Kind::Refusal, Kind::ServerSilent}));
    const QString where = u"127.0.0.1:"_s + QString::number(rig.server.port());
    QCOMPARE(rig.told->at(0).at(2).toString(), where + u" has not answered since 21:14:05"_s);
    QCOMPARE(rig.told->at(1).at(2).toString(), where + u" answers again"_s);
    QCOMPARE(rig.told->at(2).at(2).toString(),
             u"The ping watch kicked Sniper Wolf from "_s + where);
    QCOMPARE(rig.told->at(3).at(2).toString(), u"Bad client slot: 7"_s);
}

// A real silence of the emulator, once it answered, is told; switched off,
// it is not, and the server's return, still on, is the marker.
void TestServerNotices::aKindSwitchedOffIsNotTold()
{
    NoticeRig rig;
    rig.fleet->current().open();
    QTRY_COMPARE_WITH_TIMEOUT(rig.fleet->current().heartbeat().liveness(),
                              ServerHeartbeat::Liveness::Answering, WaitMs);
    rig.server.setSilent(true);
    QTRY_COMPARE_WITH_TIMEOUT(rig.kinds(), QList<Kind>{Kind::ServerSilent}, WaitMs);

    rig.notices->setOn(Kind::ServerSilent, false);
    QCOMPARE(readWholeNumber(*rig.settings, Settings::NotifyServerSilent), 0);
    ServerLink& link = rig.fleet->current();
    Q_EMIT link.heartbeat().answeredAgain();
    Q_EMIT link.heartbeat().silent(QTime(21, 14, 5));
    Q_EMIT link.heartbeat().answeredAgain();

    QCOMPARE(rig.kinds(), (QList<Kind>{Kind::ServerSilent, Kind::ServerBack, Kind::ServerBack}));
}

void TestServerNotices::withoutATrayNothingIsShownAndNothingBreaks()
{
    NoticeRig rig;
    QWidget bar;
    QWidget console;
    bool overviewAsked = false;
    TrayIcon tray(*rig.fleet, *rig.settings, bar, [&overviewAsked] { overviewAsked = true; });
    QSignalSpy told(&tray.notices(), &ServerNotices::notice);

    // The offscreen platform has no tray, as a desktop without one.
    QVERIFY(!tray.isShown());
    console.show();
    tray.tellRefusal(console, u"shown where the user looks"_s);
    console.hide();
    tray.tellRefusal(console, u"out of sight"_s);

    QCOMPARE(told.count(), 1);
    QCOMPARE(told.first().at(2).toString(), u"out of sight"_s);

    // The menu is there all the same, its switches the settings file's.
    tray.showState();
    auto* silentSwitch = tray.menu().findChild<QAction*>(u"actNotifySilent"_s);
    QVERIFY(silentSwitch->isChecked());
    silentSwitch->trigger();
    QCOMPARE(readWholeNumber(*rig.settings, Settings::NotifyServerSilent), 0);
    QCOMPARE(tray.menu().findChild<QAction*>(u"actWatchState"_s)->text(),
             u"Watch: off on every server"_s);
    QVERIFY(!overviewAsked);
    tray.menu().actions().at(1)->trigger();
    QVERIFY(overviewAsked);
}

void TestServerNotices::aWatchedNameJoining_data()
{
    QTest::addColumn<QStringList>("watched");
    QTest::addColumn<bool>("kindOn");
    QTest::addColumn<QList<ServerTable>>("tables");
    QTest::addColumn<QStringList>("told");

    const QString alpha = WatchRig::Saved.toString();
    const QString other = WatchRig::Unsaved.toString();
    const QString bob = u"^1Big ^7Bob"_s;
    const QStringList bigBob{u"Big Bob"_s};
    const QString joined = u"Big Bob joined Alpha TDM"_s;
    using Tables = QList<ServerTable>;
    QTest::addRow("a watched name joins")
        << bigBob << true << Tables{{alpha, {u"Ann"_s}}, {alpha, {u"Ann"_s, bob}}}
        << QStringList{joined};
    QTest::addRow("a name not watched")
        << QStringList{u"Big Bobby"_s} << true
        << Tables{{alpha, {u"Ann"_s}}, {alpha, {u"Ann"_s, bob}}} << QStringList();
    QTest::addRow("told once while the player stays")
        << bigBob << true
        << Tables{{alpha, {}}, {alpha, {bob}}, {alpha, {bob, u"Ann"_s}}, {alpha, {bob}}}
        << QStringList{joined};
    QTest::addRow("leaves and comes back")
        << bigBob << true << Tables{{alpha, {}}, {alpha, {bob}}, {alpha, {}}, {alpha, {bob}}}
        << QStringList{joined, joined};
    QTest::addRow("a zombie row has left") << bigBob << true
                                           << Tables{{alpha, {}},
                                                     {alpha, {bob}},
                                                     {alpha, {bob}, false, u"ZMBI"_s},
                                                     {alpha, {bob}, false, u"CNCT"_s}}
                                           << QStringList{joined, joined};
    QTest::addRow("two servers, the unsaved one by its address")
        << bigBob << true << Tables{{alpha, {}}, {other, {}}, {alpha, {bob}}, {other, {bob}}}
        << QStringList{joined, u"Big Bob joined "_s + other};
    QTest::addRow("public answers and status tables are one list")
        << bigBob << true
        << Tables{{alpha, {}, true}, {alpha, {bob}}, {alpha, {bob}, true}, {alpha, {bob}}}
        << QStringList{joined};
    QTest::addRow("a server's first table tells of nobody")
        << bigBob << true << Tables{{alpha, {bob}}, {alpha, {bob}}} << QStringList();
    QTest::addRow("colour codes and case do not matter")
        << QStringList{u"big bob"_s} << true << Tables{{alpha, {}}, {alpha, {u"^4BIG^2 bob"_s}}}
        << QStringList{u"BIG bob joined Alpha TDM"_s};
    // 200 characters: quotes, LIKE's wildcards and its escape, then letters.
    const QString tail(191, u'y');
    QTest::addRow("a hostile name matches only itself")
        << QStringList{u"100%_\\'\"x"_s + tail} << true
        << Tables{{alpha, {}},
                  {alpha,
                   {u"100ab\\'\"x"_s + tail, u"100%_\\\"x"_s + tail, u"100%_\\'\"x"_s,
                    u"100%_\\'\"X"_s + tail}}}
        << QStringList{u"100%_\\'\"X"_s + tail + u" joined Alpha TDM"_s};
    QTest::addRow("the kind switched off")
        << bigBob << false << Tables{{alpha, {}}, {alpha, {bob}}} << QStringList();
}

// The tables as the feed hands them to the history, from every server of
// the fleet; the tray's menu switches the kind.
void TestServerNotices::aWatchedNameJoining()
{
    QFETCH(QStringList, watched);
    QFETCH(bool, kindOn);
    QFETCH(QList<ServerTable>, tables);
    QFETCH(QStringList, told);

    WatchRig rig;
    QVERIFY(rig.opened);
    for (const QString& name : std::as_const(watched))
        rig.history.setWatched(name, true);
    if (!kindOn) {
        rig.tray->showState();
        rig.tray->menu().findChild<QAction*>(u"actNotifyWatchedJoin"_s)->trigger();
        QCOMPARE(readWholeNumber(*rig.settings, Settings::NotifyWatchedJoin), 0);
    }
    for (const ServerTable& table : std::as_const(tables))
        rig.feed(table);
    QCOMPARE(rig.texts(), told);
    for (const QList<QVariant>& notice : std::as_const(*rig.told))
        QCOMPARE(notice.at(1).toString(), u"A watched name joined"_s);
}

GameServerEmulator::Player emulatedPlayer(int client, const QString& name)
{
    GameServerEmulator::Player player;
    player.clientNum = client;
    player.ping = u"48"_s;
    player.guid = QString::number(100000 + client);
    player.name = name;
    player.address = u"192.0.2.%1:28960"_s.arg(10 + client);
    return player;
}

// The whole way: the emulator's public answers to the heartbeat, through the
// feed and the history, to the notice; told once while the player stays.
void TestServerNotices::aWatchedNameIsToldFromTheHeartbeatsAnswers()
{
    NoticeRig rig;
    PlayerHistory history;
    HistoryPlace place;
    place.filePath = rig.folder.filePath(u"history.sqlite"_s);
    QSignalSpy ready(&history, &PlayerHistory::ready);
    history.open(place);
    QVERIFY(ready.wait(WaitMs));
    HistoryFeed feed(history, *rig.fleet);
    connect(&history, &PlayerHistory::watchedNameJoined, rig.notices.get(),
            &ServerNotices::tellWatchedJoin);
    history.setWatched(u"Big Bob"_s, true);

    rig.server.setPlayers({emulatedPlayer(0, u"Ann"_s)});
    QSignalSpy answers(&rig.fleet->current(), &ServerLink::publicStatusHeard);
    rig.fleet->current().open();
    QVERIFY(answers.wait(WaitMs));
    rig.server.setPlayers({emulatedPlayer(0, u"Ann"_s), emulatedPlayer(1, u"^1Big ^7Bob"_s)});
    QTRY_COMPARE_WITH_TIMEOUT(rig.kinds(), QList<Kind>{Kind::WatchedJoin}, WaitMs);
    QCOMPARE(rig.told->first().at(2).toString(),
             u"Big Bob joined 127.0.0.1:"_s + QString::number(rig.server.port()));

    const qsizetype heard = answers.count();
    QTRY_VERIFY_WITH_TIMEOUT(answers.count() >= heard + 2, WaitMs);
    QCOMPARE(rig.kinds(), QList<Kind>{Kind::WatchedJoin});
}

QTEST_MAIN(TestServerNotices)
#include "tst_server_notices.moc"
