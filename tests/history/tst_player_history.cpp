// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/player_history.h"
#include "history/removal_record.h"
#include "link/public_status.h"
#include "link/status_reader.h"
#include "link/verdict.h"
#include "tests/history/history_engines.h"
#include "tests/support/warning_free_test.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString Server = u"203.0.113.5:28960"_s;
const QString OtherServer = u"198.51.100.200:28960"_s;

// One table a server answered at a moment.
struct TimedTable {
    qint64 at = 0;
    QList<PlayerRecord> players;
    // A public status answer: names only.
    bool publicAnswer = false;
};

PlayerRecord seen(int client, const QString& guid, const QString& sentName, const QString& address)
{
    PlayerRecord player;
    player.clientNum = client;
    player.guid = guid;
    player.sentName = sentName;
    player.address = address;
    return player;
}

const PlayerRecord Ann = seen(0, u"111111"_s, u"Ann^7"_s, u"192.0.2.10:28960"_s);
const PlayerRecord Bob = seen(1, u"222222"_s, u"Bob^7"_s, u"198.51.100.7:28960"_s);

PublicStatus publicAnswer(const QList<PlayerRecord>& players)
{
    PublicStatus answer;
    for (const PlayerRecord& player : players)
        answer.players.append({0, 50, player.sentName, player.sentName});
    return answer;
}

// Every job given so far has run once a search given after them answers.
bool settled(PlayerHistory& history)
{
    bool answered = false;
    history.search(u"-"_s, &history, [&answered](const auto&) { answered = true; });
    return QTest::qWaitFor([&answered] { return answered; }, 20000);
}

std::optional<QList<HistoryMatch>> searched(PlayerHistory& history, const QString& text)
{
    std::optional<std::optional<QList<HistoryMatch>>> found;
    history.search(text, &history, [&found](const auto& matches) { found = matches; });
    if (!QTest::qWaitFor([&found] { return found.has_value(); }, 20000))
        return std::nullopt;
    return *found;
}

} // namespace

Q_DECLARE_METATYPE(TimedTable)

class TestPlayerHistory : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void tablesOverTime_data();
    void tablesOverTime();
    void penalties_data();
    void penalties();
    void search_data();
    void search();
    void forgetAndPrune_data();
    void forgetAndPrune();
    void watchedNamesAreKept_data();
    void watchedNamesAreKept();
    void theOlderVersionKeepsItsData_data();
    void theOlderVersionKeepsItsData();

private:
    // The engine's fresh history opened in history; false with missing set
    // when the engine cannot be had.
    bool openFresh(PlayerHistory& history, HistoryPlace& place);

    HistoryEngines engines;
    // Why the engine of the row cannot be had.
    QString missing;
};

// Skips the row when its engine cannot be had here, fails it on CI.
#define OPEN_OR_SKIP(history, place)                                                               \
    do {                                                                                           \
        if (!openFresh((history), (place))) {                                                      \
            if (missing.isEmpty())                                                                 \
                QFAIL(qPrintable(u"not opened: "_s + (history).failure()));                        \
            if (HistoryEngines::onCi())                                                            \
                QFAIL(qPrintable(missing));                                                        \
            QSKIP(qPrintable(missing));                                                            \
        }                                                                                          \
    } while (false)

bool TestPlayerHistory::openFresh(PlayerHistory& history, HistoryPlace& place)
{
    QFETCH(QString, engine);
    QString reason;
    missing.clear();
    const std::optional<HistoryPlace> fresh = engines.freshPlace(engine, reason);
    if (!fresh) {
        missing = reason;
        return false;
    }
    place = *fresh;
    QSignalSpy ready(&history, &PlayerHistory::ready);
    history.open(place);
    return ready.wait(20000);
}

// Each row of a case table, once per engine.
#define HISTORY_ROW(name)                                                                          \
    for (const QString& engine : HistoryEngines::names())                                          \
    QTest::addRow("%s: %s", qPrintable(engine), name) << engine

void TestPlayerHistory::tablesOverTime_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("keepAddresses");
    QTest::addColumn<QList<TimedTable>>("tables");
    QTest::addColumn<QStringList>("identities");

    const PlayerRecord bot = seen(2, {}, u"Sarge"_s, u"bot"_s);
    HISTORY_ROW("joins and leaves")
        << true
        << QList<TimedTable>{{1000, {Ann}},
                             {1060, {Ann, Bob}},
                             {1120, {Bob}},
                             {1180, {}},
                             {1240, {Ann}}}
        << QStringList{
               u"Ann|111111|192.0.2.10|%1 1000..1240 x3 online 1000-1060,1240-1240"_s.arg(Server),
               u"Bob|222222|198.51.100.7|%1 1060..1120 x2 online 1060-1120"_s.arg(Server)};
    HISTORY_ROW("a rename is another identity of the same guid")
        << true
        << QList<TimedTable>{{1000, {Ann}},
                             {1060, {seen(0, u"111111"_s, u"Anna^7"_s, u"192.0.2.10:28960"_s)}}}
        << QStringList{u"Ann|111111|192.0.2.10|%1 1000..1000 x1 online 1000-1000"_s.arg(Server),
                       u"Anna|111111|192.0.2.10|%1 1060..1060 x1 online 1060-1060"_s.arg(Server)};
    HISTORY_ROW("the same guid from a new address")
        << true
        << QList<TimedTable>{{1000, {Ann}},
                             {1060, {seen(0, u"111111"_s, u"Ann^7"_s, u"198.51.100.99:1024"_s)}}}
        << QStringList{u"Ann|111111|192.0.2.10|%1 1000..1000 x1 online 1000-1000"_s.arg(Server),
                       u"Ann|111111|198.51.100.99|%1 1060..1060 x1 online 1060-1060"_s.arg(Server)};
    HISTORY_ROW("the same address under a new name")
        << true
        << QList<TimedTable>{{1000, {Ann}},
                             {1060, {seen(4, u"333333"_s, u"Zed^7"_s, u"192.0.2.10:28961"_s)}}}
        << QStringList{u"Ann|111111|192.0.2.10|%1 1000..1000 x1 online 1000-1000"_s.arg(Server),
                       u"Zed|333333|192.0.2.10|%1 1060..1060 x1 online 1060-1060"_s.arg(Server)};
    HISTORY_ROW("colour codes are kept as sent")
        << true
        << QList<TimedTable>{{1000, {seen(5, u"444444"_s, u"^1Red^7Guy^7"_s, u"192.0.2.20:1"_s)}}}
        << QStringList{
               u"^1Red^7Guy|444444|192.0.2.20|%1 1000..1000 x1 online 1000-1000"_s.arg(Server)};
    HISTORY_ROW("a client number given twice")
        << true
        << QList<TimedTable>{{1000,
                              {seen(3, u"111111"_s, u"Ann^7"_s, u"192.0.2.10:28960"_s),
                               seen(3, u"222222"_s, u"Bob^7"_s, u"198.51.100.7:28960"_s),
                               seen(3, u"222222"_s, u"Bob^7"_s, u"198.51.100.7:28960"_s)}}}
        << QStringList{u"Ann|111111|192.0.2.10|%1 1000..1000 x1 online 1000-1000"_s.arg(Server),
                       u"Bob|222222|198.51.100.7|%1 1000..1000 x1 online 1000-1000"_s.arg(Server)};
    HISTORY_ROW("a public answer adds to the identity of the same name")
        << true
        << QList<TimedTable>{{1000, {Ann}},
                             {1015, {Ann}, true},
                             {1030, {Ann, seen(0, {}, u"Newbie"_s, {})}, true}}
        << QStringList{u"Ann|111111|192.0.2.10|%1 1000..1030 x3 online 1000-1030"_s.arg(Server),
                       u"Newbie|||%1 1030..1030 x1 online 1030-1030"_s.arg(Server)};
    HISTORY_ROW("a long gap starts another online time")
        << true << QList<TimedTable>{{1000, {Ann}}, {1601, {Ann}}}
        << QStringList{
               u"Ann|111111|192.0.2.10|%1 1000..1601 x2 online 1000-1000,1601-1601"_s.arg(Server)};
    HISTORY_ROW("a bot has no address")
        << true << QList<TimedTable>{{1000, {bot}}}
        << QStringList{u"Sarge|||%1 1000..1000 x1 online 1000-1000"_s.arg(Server)};
    HISTORY_ROW("no addresses kept")
        << false << QList<TimedTable>{{1000, {Ann}}, {1060, {Ann}}}
        << QStringList{u"Ann|111111||%1 1000..1060 x2 online 1000-1060"_s.arg(Server)};
}

void TestPlayerHistory::tablesOverTime()
{
    QFETCH(bool, keepAddresses);
    QFETCH(QList<TimedTable>, tables);
    QFETCH(QStringList, identities);

    PlayerHistory history;
    qint64 now = 1000;
    history.setWallClock([&now] { return now; });
    history.setKeepAddresses(keepAddresses);
    HistoryPlace place;
    OPEN_OR_SKIP(history, place);
    for (const TimedTable& table : std::as_const(tables)) {
        now = table.at;
        if (table.publicAnswer)
            history.recordPublicStatus(Server, publicAnswer(table.players));
        else
            history.recordTable(Server, table.players);
    }
    QVERIFY(settled(history));
    QVERIFY2(history.isReady(), qPrintable(history.failure()));
    QCOMPARE(HistoryEngines::identities(place), identities);
}

void TestPlayerHistory::penalties_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("fromWatch");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("kept");

    using Outcome = Verdict::Outcome;
    const auto kick = static_cast<int>(PlayerAction::Kick);
    const auto ban = static_cast<int>(PlayerAction::Ban);
    const auto tempBan = static_cast<int>(PlayerAction::TempBan);
    HISTORY_ROW("console kick accepted")
        << false << kick << int(Outcome::Accepted) << u"Ann|kick|console|accepted|done"_s;
    HISTORY_ROW("console ban refused")
        << false << ban << int(Outcome::Refused) << u"Ann|ban|console|refused|not done"_s;
    HISTORY_ROW("console temporary ban unanswered")
        << false << tempBan << int(Outcome::Unanswered)
        << u"Ann|temporary ban|console|unanswered|not done"_s;
    HISTORY_ROW("console kick of a player gone meanwhile")
        << false << kick << int(Outcome::NoPlayer) << u"Ann|kick|console|player gone|not done"_s;
    HISTORY_ROW("console kick dropped unsent")
        << false << kick << int(Outcome::Cancelled) << QString();
    HISTORY_ROW("watch kick accepted")
        << true << kick << int(Outcome::Accepted) << u"Ann|ping kick|watch|accepted|done"_s;
    HISTORY_ROW("watch kick refused")
        << true << kick << int(Outcome::Refused) << u"Ann|ping kick|watch|refused|not done"_s;
    HISTORY_ROW("watch kick unanswered")
        << true << kick << int(Outcome::Unanswered) << u"Ann|ping kick|watch|unanswered|not done"_s;
}

void TestPlayerHistory::penalties()
{
    QFETCH(bool, fromWatch);
    QFETCH(int, action);
    QFETCH(int, outcome);
    QFETCH(QString, kept);

    PlayerHistory history;
    HistoryPlace place;
    OPEN_OR_SKIP(history, place);
    history.recordTable(Server, {Ann, Bob});
    const Verdict verdict = Verdict::of(static_cast<Verdict::Outcome>(outcome), u"clientkick"_s);
    // The watch names the player as the table shows it, without colours.
    const std::optional<PenaltyRecord> penalty =
        fromWatch ? pingKickRecord(Server, u"Ann"_s, u"ping over 250 ms"_s, verdict)
                  : removalRecord(Server, static_cast<PlayerAction>(action), Ann, verdict);
    if (penalty)
        history.recordPenalty(*penalty);
    QVERIFY(settled(history));
    QCOMPARE(HistoryEngines::penalties(place).join(u'\n'), kept);
    const std::optional<QList<HistoryMatch>> found = searched(history, u"ann"_s);
    QVERIFY(found && found->size() == 1);
    QCOMPARE(found->first().penalties, kept.endsWith(u"|done") ? 1 : 0);
}

void TestPlayerHistory::search_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");

    const QString hostile = u"x'; DROP TABLE identities; --"_s;
    HISTORY_ROW("a name part") << u"nn"_s << QStringList{u"Ann@"_s + Server};
    HISTORY_ROW("a name part across colour codes")
        << u"dgu"_s << QStringList{u"RedGuy@"_s + Server};
    HISTORY_ROW("colour codes in the text are ignored")
        << u"^1Red^2Guy"_s << QStringList{u"RedGuy@"_s + Server};
    HISTORY_ROW("case is ignored") << u"ANN"_s << QStringList{u"Ann@"_s + Server};
    HISTORY_ROW("a guid") << u"222222"_s << QStringList{u"Bob@"_s + OtherServer};
    HISTORY_ROW("an address prefix")
        << u"192.0.2."_s << QStringList{u"Ann@"_s + Server, u"RedGuy@"_s + Server};
    HISTORY_ROW("an address with its port")
        << u"198.51.100.7:28960"_s << QStringList{u"Bob@"_s + OtherServer};
    HISTORY_ROW("SQL in the text is a name part")
        << u"'; drop"_s << QStringList{hostile + u'@' + Server};
    HISTORY_ROW("a double quote") << u"say \""_s << QStringList{u"say \"hi\"@"_s + Server};
    HISTORY_ROW("control characters") << u"\x01\x02"_s << QStringList{u"c\x01\x02tl@"_s + Server};
    HISTORY_ROW("a part of a kilobyte's name")
        << u"zzzzend"_s << QStringList{u"long"_s + QString(1020, u'z') + u"end@"_s + Server};
    HISTORY_ROW("letters beyond ASCII, case ignored")
        << u"SÉ\u00ff"_s << QStringList{u"Jos\u00e9\u00ff@"_s + Server};
    HISTORY_ROW("nothing found") << u"nobody"_s << QStringList();
}

void TestPlayerHistory::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);

    PlayerHistory history;
    HistoryPlace place;
    OPEN_OR_SKIP(history, place);
    history.recordTable(
        Server, {Ann, seen(5, u"444444"_s, u"^1Red^7Guy^7"_s, u"192.0.2.20:1"_s),
                 seen(6, u"555555"_s, u"x'; DROP TABLE identities; --"_s, u"203.0.113.9:1"_s),
                 seen(7, {}, u"say \"hi\""_s, u"bot"_s), seen(8, {}, u"c\x01\x02tl"_s, u"bot"_s),
                 seen(9, {}, u"long"_s + QString(1020, u'z') + u"end"_s, u"bot"_s),
                 seen(10, {}, u"Jos\u00e9\u00ff"_s, u"bot"_s)});
    history.recordTable(OtherServer, {Bob});
    const std::optional<QList<HistoryMatch>> matches = searched(history, text);
    QVERIFY2(matches, qPrintable(history.failure()));
    QStringList names;
    for (const HistoryMatch& match : *matches) {
        names << match.name + u'@' + match.server;
        QVERIFY(match.onlineNow);
    }
    names.sort();
    QCOMPARE(names, found);
}

void TestPlayerHistory::forgetAndPrune_data()
{
    QTest::addColumn<QString>("engine");
    HISTORY_ROW("forget and prune");
}

// Forgetting a player takes every identity of its guid along, and its
// penalties; the retention prunes what was last seen too long ago.
void TestPlayerHistory::forgetAndPrune()
{
    PlayerHistory history;
    qint64 now = 1000;
    history.setWallClock([&now] { return now; });
    HistoryPlace place;
    OPEN_OR_SKIP(history, place);
    history.recordTable(Server, {Ann, Bob});
    now = 2000;
    history.recordTable(OtherServer, {seen(0, u"111111"_s, u"Anna^7"_s, u"192.0.2.11:1"_s)});
    history.recordPenalty(*removalRecord(Server, PlayerAction::Kick, Ann,
                                         Verdict::of(Verdict::Outcome::Accepted, u"kick"_s)));
    const std::optional<QList<HistoryMatch>> anns = searched(history, u"ann"_s);
    QVERIFY(anns && anns->size() == 2);
    std::optional<PlayerDetails> details;
    history.details(anns->last().identity, this,
                    [&details](const std::optional<PlayerDetails>& found) { details = found; });
    QTRY_VERIFY(details.has_value());
    QCOMPARE(details->sameGuidOrAddress.size(), 1);
    QCOMPARE(details->sameGuidOrAddress.first().name, u"Anna"_s);
    QCOMPARE(details->penalties.size(), 1);

    std::optional<bool> forgotten;
    history.forget(anns->first().identity, this, [&forgotten](bool done) { forgotten = done; });
    QTRY_VERIFY(forgotten.has_value());
    QVERIFY(*forgotten);
    QVERIFY(settled(history));
    QCOMPARE(
        HistoryEngines::identities(place),
        QStringList{u"Bob|222222|198.51.100.7|%1 1000..1000 x1 online 1000-1000"_s.arg(Server)});
    QVERIFY(HistoryEngines::penalties(place).isEmpty());

    now = 1000 + 2 * 24 * 60 * 60;
    history.setRetentionDays(1);
    history.pruneNow();
    QVERIFY(settled(history));
    QVERIFY(HistoryEngines::identities(place).isEmpty());
}

void TestPlayerHistory::watchedNamesAreKept_data()
{
    QTest::addColumn<QString>("engine");
    HISTORY_ROW("marked, unmarked and read again");
}

// What is marked comes back from the history as marked; a name with LIKE's
// wildcards, quotes and backslashes matches and unmarks only itself.
void TestPlayerHistory::watchedNamesAreKept()
{
    const QString hostile = u"^1100%_\\'\"; --"_s + QString(186, u'x');
    QCOMPARE(hostile.size(), 200);
    HistoryPlace place;
    {
        PlayerHistory history;
        OPEN_OR_SKIP(history, place);
        QSignalSpy changed(&history, &PlayerHistory::watchedNamesChanged);
        history.setWatched(u"^1Big ^7Bob^7"_s, true);
        history.setWatched(hostile, true);
        history.setWatched(u"a%"_s, true);
        history.setWatched(u"abc"_s, true);
        history.setWatched(u"A%"_s, false);
        history.setWatched(u"BIG BOB"_s, true);
        QCOMPARE(changed.count(), 5);
        QVERIFY(settled(history));
        QVERIFY2(history.isReady(), qPrintable(history.failure()));
    }
    PlayerHistory reopened;
    QSignalSpy ready(&reopened, &PlayerHistory::ready);
    reopened.open(place);
    QVERIFY(ready.wait(20000));
    QCOMPARE(reopened.watchedNames(), (QStringList{hostile, u"abc"_s, u"^1Big ^7Bob"_s}));
    QVERIFY(reopened.isWatched(u"^4big^7 BOB^7"_s));
    QVERIFY(reopened.isWatched(hostile.toUpper()));
    const QStringList lookalikes{u"100ab\\'\"; --"_s + QString(186, u'x'), u"100%_\\'\"; --x"_s,
                                 u"a%"_s, u"Big Bobby"_s};
    for (const QString& lookalike : lookalikes)
        QVERIFY2(!reopened.isWatched(lookalike), qPrintable(lookalike));
}

void TestPlayerHistory::theOlderVersionKeepsItsData_data()
{
    QTest::addColumn<QString>("engine");
    HISTORY_ROW("version 1 to 2");
}

// A history of the version before watched names opens with all it held,
// and keeps the names marked from then on.
void TestPlayerHistory::theOlderVersionKeepsItsData()
{
    const QString version = u"SELECT value FROM history_meta WHERE name = 'schema_version'"_s;
    HistoryPlace place;
    {
        PlayerHistory history;
        OPEN_OR_SKIP(history, place);
        history.recordTable(Server, {Ann, Bob});
        history.recordPenalty(*removalRecord(Server, PlayerAction::Kick, Bob,
                                             Verdict::of(Verdict::Outcome::Accepted, u"kick"_s)));
        QVERIFY(settled(history));
    }
    // The version before is this one without the watched names.
    QVERIFY(HistoryEngines::execute(
        place, {u"DROP TABLE watched_names"_s,
                u"UPDATE history_meta SET value = '1' WHERE name = 'schema_version'"_s}));
    QCOMPARE(HistoryEngines::column(place, version), QStringList{u"1"_s});
    const QStringList identities = HistoryEngines::identities(place);
    const QStringList penalties = HistoryEngines::penalties(place);
    QCOMPARE(identities.size(), 2);
    QCOMPARE(penalties.size(), 1);

    {
        PlayerHistory history;
        QSignalSpy ready(&history, &PlayerHistory::ready);
        history.open(place);
        QVERIFY2(ready.wait(20000), qPrintable(history.failure()));
        QVERIFY(history.watchedNames().isEmpty());
        const std::optional<QList<HistoryMatch>> found = searched(history, u"bob"_s);
        QVERIFY(found && found->size() == 1);
        QCOMPARE(found->first().penalties, 1);
        history.setWatched(u"Bob^7"_s, true);
        QVERIFY(settled(history));
    }
    QCOMPARE(HistoryEngines::column(place, version), QStringList{u"2"_s});
    QCOMPARE(HistoryEngines::identities(place), identities);
    QCOMPARE(HistoryEngines::penalties(place), penalties);
    QCOMPARE(HistoryEngines::column(place, u"SELECT name FROM watched_names"_s),
             QStringList{u"Bob"_s});
}

QTEST_GUILESS_MAIN(TestPlayerHistory)
#include "tst_player_history.moc"
