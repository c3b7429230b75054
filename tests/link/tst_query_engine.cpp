/*
 * Drives a QueryEngine against an emulated server that can answer, stay silent, drop datagrams or
 * answer late. QueryServer returns only once its wait is over, so most tests compare results
 * straight after the call. The rig has to be started first: it listens, opens the channels, then
 * builds the engine and registers the handlers. Each test then sets what the server recorded on
 * the wire against what the handlers were handed.
 */
#include "link/channels.h"
#include "link/packets.h"
#include "link/query_engine.h"
#include "link/reply_text.h"
#include "tools/emulator/game_server_emulator.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Needed only where a datagram bypasses the engine, since there no query does the waiting.
constexpr int ReplyTimeoutMs = 3000;
const QString Password = u"s3cret"_s;

QByteArray readVariable(QStringView variable)
{
    return Packets::ReadVariable(Password, variable);
}

// An emulated server, both channels open on it, and an engine whose handlers
// record every first line they are handed.
struct Rig {
    GameServerEmulator emulator;
    ServerChannels channels;
    // Built in start(), once the channels are open. Declared after the channels it refers to, so
    // it is destroyed first.
    std::unique_ptr<QueryEngine> engine;
    // Keyed by query identifier. An entry appears only when a handler runs, so an empty hash means
    // no handler was called.
    QHash<qint16, QStringList> answers;

    bool start()
    {
        emulator.setPassword(Password);
        emulator.setCvar(u"g_gametype"_s, u"sd"_s);
        emulator.setCvar(u"scr_killcam"_s, u"1"_s);
        if (!emulator.listen() ||
            !channels.OpenChannels(u"127.0.0.1"_s, QString::number(emulator.port())))
            return false;
        engine = std::make_unique<QueryEngine>(channels);
        // The identifiers used by the tests below. A query under another one would leave nothing
        // in answers, so a new identifier has to be added here.
        for (const qint16 identifier : {1, 2, 50}) {
            engine->setHandler(identifier, [this, identifier](const QString& firstLine) {
                answers[identifier].append(firstLine);
            });
        }
        return true;
    }

    // The value of each answer a handler was handed, in order.
    QStringList valuesHandedTo(qint16 identifier) const
    {
        QStringList values;
        for (const QString& line : answers.value(identifier))
            values.append(CvarValueOf(line));
        return values;
    }

    // The datagrams in order of arrival, including those the emulator drops or leaves unanswered,
    // which is what makes resends visible.
    QList<QByteArray> bytesReceived() const
    {
        QList<QByteArray> bytes;
        for (const GameServerEmulator::Received& datagram : emulator.received())
            bytes.append(datagram.bytes);
        return bytes;
    }
};

} // namespace

class TestQueryEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answeredQueryHandsTheFirstContentLine();
    void silentServerCostsFourSendsThenNextQueryGoesOut();
    void answerAfterThirdSendEndsTheWait();
    void headerOnlyReplyHandsAnEmptyLine();
    void datagramWithNoQueryWaitingChangesNothing();
    void lateAnswerIsTakenByTheWaitingQuery();
    void queryStartedDuringAWaitTakesItOver();
};

void TestQueryEngine::answeredQueryHandsTheFirstContentLine()
{
    Rig rig;
    QVERIFY(rig.start());

    rig.engine->QueryServer(readVariable(u"g_gametype"), 1);

    QCOMPARE(rig.bytesReceived(), QList<QByteArray>{readVariable(u"g_gametype")});
    // The handler gets the line after the header as it came, with quotes and colour codes still in
    // it.
    QCOMPARE(rig.answers.value(1), QStringList{uR"("g_gametype" is:"sd^7" default:"dm^7")"_s});
    // Zero is what pendingQuery reads when no query is waiting.
    QCOMPARE(rig.engine->pendingQuery(), qint16(0));
}

void TestQueryEngine::silentServerCostsFourSendsThenNextQueryGoesOut()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.emulator.setSilent(true);

    rig.engine->QueryServer(readVariable(u"g_gametype"), 1);
    // Checked before the server speaks again: the first query must have given up by itself,
    // leaving the engine free for the next.
    QCOMPARE(rig.engine->pendingQuery(), qint16(0));
    rig.emulator.setSilent(false);
    rig.engine->QueryServer(readVariable(u"scr_killcam"), 2);

    const QByteArray first = readVariable(u"g_gametype");
    QCOMPARE(rig.bytesReceived(),
             (QList<QByteArray>{first, first, first, first, readVariable(u"scr_killcam")}));
    // Giving up does not call the handler. Had it been called with an empty line, the list would
    // hold one empty value instead of none.
    QCOMPARE(rig.valuesHandedTo(1), QStringList());
    QCOMPARE(rig.valuesHandedTo(2), QStringList{u"1"_s});
}

void TestQueryEngine::answerAfterThirdSendEndsTheWait()
{
    Rig rig;
    QVERIFY(rig.start());
    // The first two sends go unanswered and the third gets through, so three packets are expected
    // rather than four.
    rig.emulator.setDropFirst(2);

    rig.engine->QueryServer(readVariable(u"g_gametype"), 1);

    const QByteArray packet = readVariable(u"g_gametype");
    QCOMPARE(rig.bytesReceived(), (QList<QByteArray>{packet, packet, packet}));
    QCOMPARE(rig.valuesHandedTo(1), QStringList{u"sd"_s});
}

void TestQueryEngine::headerOnlyReplyHandsAnEmptyLine()
{
    Rig rig;
    QVERIFY(rig.start());
    QSignalSpy replies(&rig.channels, &ServerChannels::queryReply);

    // Setting a variable is answered with the header line alone.
    rig.engine->QueryServer(Packets::SetLimit(Password, u"scr_dm_timelimit", u"30"), 50);

    QCOMPARE(replies.count(), 1);
    QCOMPARE(replies.at(0).at(0).toString(), u"\xFF\xFF\xFF\xFFprint\n"_s);
    // One empty string, not an empty list: the handler does run when the reply has no content
    // line.
    QCOMPARE(rig.answers.value(50), QStringList{QString()});
    // A reply without content still ends the wait, so nothing is resent.
    QCOMPARE(rig.emulator.received().size(), 1);
}

void TestQueryEngine::datagramWithNoQueryWaitingChangesNothing()
{
    Rig rig;
    QVERIFY(rig.start());
    QSignalSpy replies(&rig.channels, &ServerChannels::queryReply);

    // Sent straight through the channel, so the engine has no identifier to hand the reply to.
    rig.channels.SendPacket(ServerChannels::Channel::Query, readVariable(u"g_gametype"));
    QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 1, ReplyTimeoutMs);

    QVERIFY(rig.answers.isEmpty());
    QCOMPARE(rig.engine->pendingQuery(), qint16(0));
}

void TestQueryEngine::lateAnswerIsTakenByTheWaitingQuery()
{
    Rig rig;
    QVERIFY(rig.start());
    // Every answer comes back after the first query has given up on all four
    // of its sends, while the second one waits.
    rig.emulator.setAnswerDelayMs(2500);

    rig.engine->QueryServer(readVariable(u"g_gametype"), 1);
    rig.engine->QueryServer(readVariable(u"scr_killcam"), 2);

    QCOMPARE(rig.valuesHandedTo(1), QStringList());
    // Answers are not matched to the variable asked for. The reply to the g_gametype read arrives
    // while query 2 waits, so handler 2 gets "sd" although it asked for scr_killcam, whose value
    // is "1".
    QCOMPARE(rig.valuesHandedTo(2), QStringList{u"sd"_s});
}

void TestQueryEngine::queryStartedDuringAWaitTakesItOver()
{
    Rig rig;
    QVERIFY(rig.start());
    // Drops the outer query's first send, so it is still waiting when the timer fires.
    rig.emulator.setDropFirst(1);

    // Like a control pressed while the first query waits for an answer that
    // never comes.
    QTimer::singleShot(100, rig.engine.get(),
                       [&rig] { rig.engine->QueryServer(readVariable(u"scr_killcam"), 2); });
    // Waits with the event loop running, which is how the timer above can start the second query
    // inside this call.
    rig.engine->QueryServer(readVariable(u"g_gametype"), 1);

    // The inner query's answer ends both waits: no resend of the outer one.
    QCOMPARE(rig.bytesReceived(),
             (QList<QByteArray>{readVariable(u"g_gametype"), readVariable(u"scr_killcam")}));
    QCOMPARE(rig.valuesHandedTo(1), QStringList());
    QCOMPARE(rig.valuesHandedTo(2), QStringList{u"1"_s});
    QCOMPARE(rig.engine->pendingQuery(), qint16(0));
}

QTEST_GUILESS_MAIN(TestQueryEngine)
#include "tst_query_engine.moc"
