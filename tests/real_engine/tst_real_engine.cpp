// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/answer_words.h"
#include "link/ban_list.h"
#include "link/game_profile.h"
#include "link/packets.h"
#include "link/profile_text.h"
#include "link/public_status.h"
#include "link/rcon_refusal.h"
#include "link/reply_text.h"
#include "link/server_session.h"
#include "link/status_reader.h"
#include "tests/support/warning_free_test.h"
#include "tests/support/wire_bytes.h"
#include "tools/emulator/emulator_thread.h"
#include "tools/emulator/game_dialect.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QByteArray OutOfBand("\xFF\xFF\xFF\xFF");
// The engine's bucket lets one more request through each second.
constexpr int ResendMs = 1100;
constexpr int MaxSends = 4;
// `map:`, the headings and the dashed line.
constexpr int StatusHeadingLines = 3;
// A long answer's further datagrams follow the first at once.
constexpr int QuietMs = 300;

QByteArray rcon(const QByteArray& password, const QByteArray& command)
{
    return OutOfBand + "rcon \"" + password + "\" " + command;
}

// A socket on 127.0.0.1 that asks one server and keeps its answer: every
// datagram that came before the server fell quiet. Unanswered requests are
// sent again, as the engine's flood guard drops what comes too fast.
class Asker {
public:
    explicit Asker(quint16 port)
        : serverPort(port)
    {
        socket.bind(QHostAddress::LocalHost, 0);
    }

    QByteArray ask(const QByteArray& datagram)
    {
        // What is left of an earlier answer is no part of this one.
        while (socket.hasPendingDatagrams())
            socket.receiveDatagram();
        for (int send = 0; send < MaxSends; ++send) {
            socket.writeDatagram(datagram, QHostAddress::LocalHost, serverPort);
            if (socket.waitForReadyRead(ResendMs))
                return gathered();
        }
        return {};
    }

private:
    QByteArray gathered()
    {
        QByteArray answer;
        do {
            while (socket.hasPendingDatagrams()) {
                const QByteArray bytes = socket.receiveDatagram().data();
                // Each datagram has its own header; keep the first one only.
                answer += answer.isEmpty() ? bytes : bytes.mid(bytes.indexOf('\n') + 1);
            }
        } while (socket.waitForReadyRead(QuietMs));
        return answer;
    }

    QUdpSocket socket;
    quint16 serverPort;
};

} // namespace

// Debian's openarena-server (ioquake3 with the OpenArena data), started by
// scripts/ci/real-engine.sh on 127.0.0.1 with two bots: RAVLO_REAL_ENGINE
// names its port, RAVLO_REAL_ENGINE_PASSWORD_FILE the file holding its
// password. Everything here is skipped without them.
class TestRealEngine : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // First, while the engine's bucket for this address is nearly empty.
    void twelveWritesLandWithTheProfilesPacing();
    void fortyReadsInARowAllAnswered();
    void publicStatusListsTheBots();
    void detectionPicksTheQuakeProfile();
    void cliInfoNamesTheQuakeProfile();
    void statusRowsReadInTheProfilesLayout();
    void emulatorAnswersAlike_data();
    void emulatorAnswersAlike();
    void cliExitsTwoForAWrongPassword();
    void cliExitsFourForAnUnknownVariable();
    void sessionHearsTheRefusal();
    void mapChangeToAMissingMapSaysWhy();
    void banCommandsAnswerAlike();
    void banListReadAndAnEntryRemoved();
    void kickRemovesTheBot();
    void latchedGameTypeIsPendingThenCurrent();
    // Last: the map restart it needs brings the server up afresh.
    void gameTypeChosenByNameLandsAsItsNumber();

private:
    struct Run {
        int exitCode = -1;
        QByteArray out;
    };
    // ravlo-cli on the server, with cliPassword on its standard input unless
    // it is empty.
    Run cli(const QStringList& arguments, const QByteArray& cliPassword = {}) const;
    // The command in the Quake III profile's packet form, with the password.
    QByteArray quakeRcon(const QString& command) const;
    // Opens the session on the server with its password, as the Quake III
    // profile, sending no faster than the engine's bucket drains: the tests
    // before have spent it.
    bool openAsQuake(ServerSession& session) const;
    // Opens session on the server, the game told by its public answer.
    bool openDetected(ServerSession& session) const;

    quint16 port = 0;
    QByteArray password;
    std::unique_ptr<QTemporaryDir> folder;
};

void TestRealEngine::initTestCase()
{
    const QString server = qEnvironmentVariable("RAVLO_REAL_ENGINE");
    if (server.isEmpty())
        QSKIP("No real engine: run scripts/ci/real-engine.sh.");
    port = server.section(u':', -1).toUShort();
    QVERIFY(port != 0);
    QFile passwordFile(qEnvironmentVariable("RAVLO_REAL_ENGINE_PASSWORD_FILE"));
    QVERIFY(passwordFile.open(QIODevice::ReadOnly));
    password = passwordFile.readLine().trimmed();
    QVERIFY(!password.isEmpty());

    // A copy of ravlo-cli in a folder of its own, with a settings file of
    // its own, so that nothing of the user's is read or written.
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    QVERIFY(QFile::copy(u"" RAVLO_CLI ""_s, folder->filePath(u"ravlo-cli"_s)));
    QFile settings(folder->filePath(u"ravlo.ini"_s));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Server]\r\nServerIP=127.0.0.1\r\nServerPort=" + QByteArray::number(port) +
                   "\r\n");
}

TestRealEngine::Run TestRealEngine::cli(const QStringList& arguments,
                                        const QByteArray& cliPassword) const
{
    QStringList all{u"--server"_s, u"127.0.0.1:"_s + QString::number(port)};
    if (!cliPassword.isEmpty())
        all.append(u"--password-stdin"_s);
    QProcess process;
    process.start(folder->filePath(u"ravlo-cli"_s), all + arguments);
    if (!process.waitForStarted(5000))
        return {};
    if (!cliPassword.isEmpty())
        process.write(cliPassword + '\n');
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput()};
}

QByteArray TestRealEngine::quakeRcon(const QString& command) const
{
    return profileNamed(u"Quake III engine")->packetHeader.toByteArray() + "rcon \"" + password +
           "\" " + command.toLatin1();
}

bool TestRealEngine::openAsQuake(ServerSession& session) const
{
    session.setPassword(QString::fromLatin1(password));
    session.setProfileSetting(u"Quake III engine"_s);
    session.setPacing(1, ResendMs);
    session.open(u"127.0.0.1"_s, QString::number(port));
    // A place in the bucket for the first request.
    QTest::qWait(ResendMs);
    return session.isOpen();
}

void TestRealEngine::twelveWritesLandWithTheProfilesPacing()
{
    const GameProfile& quake = *profileNamed(u"Quake III engine");
    ServerSession session;
    session.setPacing(quake.burst, quake.intervalMs);
    session.open(u"127.0.0.1"_s, QString::number(port));
    QVERIFY(session.isOpen());

    // A second of quiet after the stage's own queries empties the bucket, so
    // that the profile's burst is the engine's.
    QTest::qWait(ResendMs);
    QObject context;
    int answered = 0;
    int done = 0;
    constexpr int Writes = 12;
    for (int write = 0; write < Writes; ++write) {
        const LimitVariable& limit = quake.limits[write % quake.limits.size()];
        session.query({quakeRcon(limit.variable % u' ' % QString::number(40 + write)),
                       RequestKind::Write, limit.variable.toString()},
                      &context, [&](const QueryReply& reply) {
                          answered += reply.answered() ? 1 : 0;
                          ++done;
                      });
    }
    QTRY_COMPARE_WITH_TIMEOUT(done, Writes, Writes * QueryEngine::MaxSends * ResendMs);
    QCOMPARE(answered, Writes);

    // The last value written to each limit is the server's.
    Asker asker(port);
    for (int write = Writes - static_cast<int>(quake.limits.size()); write < Writes; ++write) {
        const QString variable = quake.limits[write % quake.limits.size()].variable.toString();
        const QByteArray answer = asker.ask(quakeRcon(variable));
        QVERIFY2(answer.contains(QByteArray("is:\"" + QByteArray::number(40 + write) + "^7\"")),
                 answer.constData());
    }
}

bool TestRealEngine::openDetected(ServerSession& session) const
{
    session.setProfileSetting(AutomaticProfile.toString());
    session.setPassword(QString::fromLatin1(password));
    QSignalSpy opened(&session, &ServerSession::channelsOpened);
    session.open(u"127.0.0.1"_s, QString::number(port));
    return opened.wait(MaxSends * ResendMs) && session.profileKnown() &&
           session.profile().name == u"Quake III engine";
}

// The detection query, the reads and the public queries between them all
// spend the engine's bucket for this address; the session's pacer counts
// every one of them, so no read is dropped and sent again.
void TestRealEngine::fortyReadsInARowAllAnswered()
{
    // Quiet long enough for the engine's bucket to empty.
    QTest::qWait(10 * ResendMs);
    ServerSession session;
    QVERIFY(openDetected(session));
    QObject context;
    constexpr int Reads = 40;
    int answered = 0;
    int atFirstSend = 0;
    int done = 0;
    for (int read = 0; read < Reads; ++read) {
        session.read(u"timelimit", &context, [&](const QueryReply& reply) {
            answered += reply.answered() ? 1 : 0;
            atFirstSend += reply.answered() && !reply.inDoubt ? 1 : 0;
            ++done;
        });
        if (read % 10 == 9)
            session.requestPublicStatus(
                &context, [](const std::optional<PublicStatus>&) {},
                SendPacer::Priority::Background);
    }
    QTRY_COMPARE_WITH_TIMEOUT(done, Reads, Reads * QueryEngine::MaxSends * ResendMs);
    QCOMPARE(answered, Reads);
    QCOMPARE(atFirstSend, Reads);
    // The reads left the bucket full: the tests after it find it empty again.
    QTest::qWait(10 * ResendMs);
}

void TestRealEngine::publicStatusListsTheBots()
{
    Asker asker(port);
    const QByteArray answer = asker.ask(OutOfBand + "getstatus");

    QVERIFY2(answer.startsWith(QByteArray(OutOfBand + "statusResponse\n\\")), answer.constData());
    QCOMPARE(publicAnswerValue(answer, "com_gamename"), "Quake3Arena");
    QCOMPARE(publicAnswerValue(answer, "gamename"), "baseoa");
    QCOMPARE(publicAnswerValue(answer, "com_protocol"), "71");
    QVERIFY2(publicAnswerValue(answer, "version").startsWith("ioq3 1.36"), answer.constData());
    // Score, ping and name: the bots score as they play, a bot's ping is 0.
    QList<QByteArray> players;
    for (const QByteArray& line : answer.split('\n').mid(2))
        players.append(line.mid(line.indexOf(' ') + 1));
    QCOMPARE(players, QList<QByteArray>({"0 \"Sarge\"", "0 \"Grunt\"", ""}));
}

void TestRealEngine::detectionPicksTheQuakeProfile()
{
    ServerSession session;
    session.open(u"127.0.0.1"_s, QString::number(port));
    QVERIFY(session.isOpen());
    QObject context;
    std::optional<std::optional<PublicStatus>> status;
    session.requestPublicStatus(
        &context, [&status](const std::optional<PublicStatus>& answer) { status = answer; });

    QTRY_VERIFY_WITH_TIMEOUT(status.has_value(), 5 * ResendMs);
    QVERIFY(status->has_value());
    const GameProfile* detected = detectProfile(**status);
    QVERIFY(detected);
    QCOMPARE(detected->name, u"Quake III engine");
    QCOMPARE(&chooseProfile(AutomaticProfile, *status), detected);
    QCOMPARE((*status)->playerCount(), 2);
}

void TestRealEngine::cliInfoNamesTheQuakeProfile()
{
    // ravlo-cli sends once: a second of quiet frees a place in the engine's
    // bucket for this address, whatever the tests before it spent.
    QTest::qWait(ResendMs);
    const Run run = cli({u"--info"_s, u"--json"_s});

    QCOMPARE(run.exitCode, 0);
    const QJsonObject info = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(info.value(u"profile"_s).toString(), u"Quake III engine"_s);
    QCOMPARE(info.value(u"hostname"_s).toString(), u"Ravlo CI"_s);
    QCOMPARE(info.value(u"clients"_s).toInt(), 2);
    QStringList names;
    const QJsonArray players = info.value(u"players"_s).toArray();
    for (const QJsonValue player : players)
        names.append(player.toObject().value(u"name"_s).toString());
    QCOMPARE(names, QStringList({u"Sarge"_s, u"Grunt"_s}));
}

void TestRealEngine::statusRowsReadInTheProfilesLayout()
{
    const GameProfile& quake = *profileNamed(u"Quake III engine");
    Asker asker(port);
    const QByteArray answer = asker.ask(quakeRcon(u"status"_s));

    // The bots fight, so their scores are whatever they are by now.
    QList<PlayerRecord> players =
        parseStatusPlayers(QString::fromLatin1(answer.mid(AnswerHeader.size())), StatusHeadingLines,
                           quake.statusLayout);
    for (PlayerRecord& player : players)
        player.score = 0;
    QCOMPARE(players, QList<PlayerRecord>({{u"Sarge"_s, u"bot"_s, 0, 0, 0, {}, {}, u"Sarge"_s},
                                           {u"Grunt"_s, u"bot"_s, 0, 1, 0, {}, {}, u"Grunt"_s}}));
}

void TestRealEngine::emulatorAnswersAlike_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("directionByte");
    QTest::addColumn<bool>("rightPassword");

    QTest::addRow("the direction byte: the password taken for the command")
        << QByteArray("status") << true << true;
    QTest::addRow("wrong password") << QByteArray("status") << false << false;
    QTest::addRow("the first game's variable") << QByteArray("scr_killcam") << false << true;
    QTest::addRow("the first game's ban") << QByteArray("banclient 1") << false << true;
    QTest::addRow("a variable at its default") << QByteArray("g_doWarmup") << false << true;
    QTest::addRow("a variable named as registered")
        << QByteArray("g_friendlyfire") << false << true;
    QTest::addRow("a kick of nobody") << QByteArray("clientkick 7") << false << true;
    QTest::addRow("a dump of nobody") << QByteArray("dumpuser 7") << false << true;
    QTest::addRow("a map it lacks") << QByteArray("map \"mp_carentan\"") << false << true;
    QTest::addRow("a ban of a bot") << QByteArray("banaddr 0") << false << true;
    QTest::addRow("a ban of nobody") << QByteArray("banaddr 7") << false << true;
    QTest::addRow("an empty ban list") << QByteArray("listbans") << false << true;
}

void TestRealEngine::emulatorAnswersAlike()
{
    QFETCH(QByteArray, command);
    QFETCH(bool, directionByte);
    QFETCH(bool, rightPassword);

    // On a thread of its own: the askers wait without an event loop.
    EmulatorThread emulator;
    QVERIFY(emulator.isListening());
    emulator.onServer([this](GameServerEmulator& server) {
        server.setGame(GameDialect::quake3());
        server.setPassword(QString::fromLatin1(password));
    });

    const QByteArray sent = rightPassword ? password : QByteArray("not-" + password);
    QByteArray request = rcon(sent, command);
    if (directionByte)
        request.insert(OutOfBand.size(), '\x02');
    Asker real(port);
    Asker emulated(emulator.serverPort());
    const QByteArray realAnswer = real.ask(request);
    // The password is never printed, not even by a failing comparison.
    QVERIFY(!realAnswer.isEmpty());
    const bool alike = realAnswer == emulated.ask(request);
    QVERIFY2(alike || realAnswer.contains(password), realAnswer.constData());
    QVERIFY(alike);
}

void TestRealEngine::cliExitsTwoForAWrongPassword()
{
    // Two places in the bucket: the detection query and the command.
    QTest::qWait(2 * ResendMs);
    const Run run = cli({u"status"_s}, "not-" + password);
    QCOMPARE(run.exitCode, 2);
}

void TestRealEngine::cliExitsFourForAnUnknownVariable()
{
    // Two places in the bucket: the detection query and the command.
    QTest::qWait(2 * ResendMs);
    const Run run = cli({u"scr_killcam 1"_s}, password);
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.out.contains("scr_killcam"), run.out.constData());
}

void TestRealEngine::sessionHearsTheRefusal()
{
    ServerSession session;
    session.setPassword(QString::fromLatin1("not-" + password));
    session.open(u"127.0.0.1"_s, QString::number(port));
    QVERIFY(session.isOpen());
    QObject context;
    std::optional<QueryReply> reply;
    session.read(u"timelimit", &context, [&reply](const QueryReply& answer) { reply = answer; });

    QTRY_VERIFY_WITH_TIMEOUT(reply.has_value(), 5 * ResendMs);
    QVERIFY(reply->answered());
    QCOMPARE(refusalIn(reply->firstLine), RconRefusal::BadPassword);
}

void TestRealEngine::mapChangeToAMissingMapSaysWhy()
{
    ServerSession session;
    QVERIFY(openAsQuake(session));
    QObject context;
    std::optional<Verdict> verdict;

    QVERIFY(!session.changeMap(u"mp_carentan", &context,
                               [&verdict](const Verdict& given) { verdict = given; }));

    QTRY_VERIFY_WITH_TIMEOUT(verdict.has_value(), QueryEngine::ReloadTimeoutMs + ResendMs);
    QCOMPARE(verdict->reason(), u"map: Can't find map maps/mp_carentan.bsp"_s);
}

void TestRealEngine::banCommandsAnswerAlike()
{
    EmulatorThread emulator;
    QVERIFY(emulator.isListening());
    emulator.onServer([this](GameServerEmulator& server) {
        server.setGame(GameDialect::quake3());
        server.setPassword(QString::fromLatin1(password));
    });
    Asker real(port);
    Asker emulated(emulator.serverPort());
    // Addresses only: the stage has no client from the internet to ban.
    const QByteArrayList commands{"banaddr 203.0.113.7",
                                  "banaddr 198.51.100.0/24",
                                  "banaddr 198.51.100.9",
                                  "listbans",
                                  "bandel 1",
                                  "bandel 198.51.100.0/24",
                                  "bandel 203.0.113.7",
                                  "bandel 1",
                                  "listbans",
                                  "flushbans"};

    for (const QByteArray& command : commands) {
        const QByteArray realAnswer = real.ask(quakeRcon(QString::fromLatin1(command)));
        QVERIFY2(!realAnswer.isEmpty(), command.constData());
        QCOMPARE(emulated.ask(quakeRcon(QString::fromLatin1(command))), realAnswer);
    }
}

void TestRealEngine::banListReadAndAnEntryRemoved()
{
    ServerSession session;
    QVERIFY(openAsQuake(session));
    QObject context;
    PlayerRecord sarge;
    sarge.clientNum = 0;
    std::optional<Verdict> ban;
    session.playerAction(PlayerAction::Ban, sarge, &context,
                         [&ban](const Verdict& verdict, const QString&) { ban = verdict; });
    QTRY_VERIFY_WITH_TIMEOUT(ban.has_value(), 5 * ResendMs);
    QCOMPARE(ban->reason(), u"banaddr: Error: Can ban players connected via the internet only."_s);

    // One request at a time: an answer marks no end of its own, so one sent
    // meanwhile would be taken for part of it.
    bool added = false;
    session.runCommand(
        u"banaddr 203.0.113.7", &context,
        [&added](const Verdict& verdict, const QString&) { added = verdict.accepted(); });
    QTRY_VERIFY_WITH_TIMEOUT(added, 5 * ResendMs);
    std::optional<QList<BanEntry>> listed;
    const auto read = [&] {
        listed.reset();
        readBanList(session, &context,
                    [&listed](const Verdict&, const QList<BanEntry>& bans) { listed = bans; });
        return QTest::qWaitFor([&listed] { return listed.has_value(); }, 5 * ResendMs);
    };
    QVERIFY(read());
    QCOMPARE(*listed, (QList<BanEntry>{{1, u"203.0.113.7/32"_s}}));
    std::optional<Verdict> removal;
    removeBan(session, listed->first(), &context,
              [&removal](const Verdict& verdict) { removal = verdict; });
    QTRY_VERIFY_WITH_TIMEOUT(removal.has_value(), 5 * ResendMs);
    QVERIFY2(removal->accepted(), qPrintable(removal->reason()));
    QVERIFY(read());
    QCOMPARE(*listed, QList<BanEntry>());
}

void TestRealEngine::kickRemovesTheBot()
{
    const GameProfile& quake = *profileNamed(u"Quake III engine");
    Asker asker(port);
    const QByteArray kicked =
        asker.ask(quakeRcon(quake.playerCommands[0].toString().replace(u"{client}"_s, u"1"_s)));
    QVERIFY2(kicked.contains("Grunt^7 was kicked"), kicked.constData());

    const QByteArray status = asker.ask(quakeRcon(u"status"_s));
    const QList<PlayerRecord> players =
        parseStatusPlayers(QString::fromLatin1(status.mid(AnswerHeader.size())), StatusHeadingLines,
                           quake.statusLayout);
    QCOMPARE(players.size(), 1);
    QCOMPARE(players.first().name, u"Sarge");
}

// The engine latches its game type: the write is taken and pending, the
// value the server runs with changes at the restart.
void TestRealEngine::latchedGameTypeIsPendingThenCurrent()
{
    // Places in the bucket for all six, whatever the tests before spent: the
    // restart is sent only once.
    QTest::qWait(6 * ResendMs);
    ServerSession session;
    QVERIFY(openDetected(session));
    QObject context;
    std::optional<Verdict> written;
    session.write(u"g_gametype", u"1", &context,
                  [&written](const Verdict& verdict) { written = verdict; });
    QTRY_VERIFY_WITH_TIMEOUT(written.has_value(), MaxSends * ResendMs);
    QVERIFY2(written->accepted(), qPrintable(written->reason()));
    QVERIFY(written->pendingRestart);

    std::optional<QueryReply> before;
    session.read(u"g_gametype", &context, [&before](const QueryReply& reply) { before = reply; });
    QTRY_VERIFY_WITH_TIMEOUT(before.has_value(), MaxSends * ResendMs);
    QCOMPARE(cvarValueOf(before->firstLine), u"0"_s);
    QCOMPARE(latchedValueIn(before->text), u"1"_s);

    std::optional<Verdict> restarted;
    session.restartMap(&context, [&restarted](const Verdict& verdict) { restarted = verdict; });
    QTRY_VERIFY_WITH_TIMEOUT(restarted.has_value(), 10 * ResendMs);
    QVERIFY2(restarted->accepted(), qPrintable(restarted->reason()));
    std::optional<QueryReply> after;
    session.read(u"g_gametype", &context, [&after](const QueryReply& reply) { after = reply; });
    QTRY_VERIFY_WITH_TIMEOUT(after.has_value(), MaxSends * ResendMs);
    QCOMPARE(cvarValueOf(after->firstLine), u"1"_s);
    QCOMPARE(latchedValueIn(after->text), std::nullopt);
}

void TestRealEngine::gameTypeChosenByNameLandsAsItsNumber()
{
    const GameProfile& quake = *profileNamed(u"Quake III engine");
    const auto type = std::ranges::find_if(quake.gameTypes, [](const GameType& each) {
        return profileText(each.name) == u"Team Deathmatch";
    });
    QVERIFY(type != quake.gameTypes.end());
    Asker asker(port);

    const QByteArray latched = asker.ask(quakeRcon(u"g_gametype " % type->code));
    QCOMPARE(latched, printAnswer("g_gametype will be changed upon restarting.\n"));
    const QByteArray restarted = asker.ask(quakeRcon(quake.mapRestart.toString()));
    QVERIFY2(restarted.contains("variable change -- restarting."), restarted.constData());

    QCOMPARE(asker.ask(quakeRcon(u"g_gametype"_s)),
             printAnswer("\"g_gametype\" is:\"3^7\" default:\"0^7\"\n"));
    QCOMPARE(publicAnswerValue(asker.ask(OutOfBand + "getinfo"), "gametype"), "3");
}

QTEST_GUILESS_MAIN(TestRealEngine)
#include "tst_real_engine.moc"
