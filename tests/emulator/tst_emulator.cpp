#include "game_server_emulator.h"

#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QTest>
#include <QUdpSocket>

using namespace Qt::StringLiterals;

namespace {

constexpr int ReplyTimeoutMs = 3000;
const QByteArray AnswerHeader("\xFF\xFF\xFF\xFFprint\n");

QByteArray rcon(const QByteArray& password, const QByteArray& command)
{
    return "\xFF\xFF\xFF\xFF\x02rcon \"" + password + "\" " + command;
}

QByteArray printed(const QByteArray& text)
{
    return AnswerHeader + text;
}

// An administrator's socket on 127.0.0.1 that keeps every answer it gets.
class Client {
public:
    explicit Client(const GameServerEmulator& emulator)
        : serverPort(emulator.port())
    {
        socket.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&socket, &QUdpSocket::readyRead, &socket, [this] {
            while (socket.hasPendingDatagrams())
                answers.append(socket.receiveDatagram().data());
        });
    }

    void send(const QByteArray& datagram)
    {
        socket.writeDatagram(datagram, QHostAddress::LocalHost, serverPort);
    }

    // Sends each request once the one before it has had its answer.
    bool sendInTurn(const QList<QByteArray>& requests)
    {
        for (const QByteArray& request : requests) {
            const qsizetype expected = answers.size() + 1;
            send(request);
            if (!QTest::qWaitFor([&] { return answers.size() >= expected; }, ReplyTimeoutMs))
                return false;
        }
        return true;
    }

    QList<QByteArray> answers;

private:
    QUdpSocket socket;
    quint16 serverPort;
};

} // namespace

class TestEmulator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void answersCommands_data();
    void answersCommands();
    void longAnswerIsCutIntoDatagramsEachWithTheHeader();
    void floodGuardDropsASecondPacketWithin500Ms();
    void badDatagramsAreRecordedAndIgnored_data();
    void badDatagramsAreRecordedAndIgnored();
};

void TestEmulator::init()
{
    QTest::failOnWarning(QRegularExpression(u".*"_s));
}

void TestEmulator::answersCommands_data()
{
    QTest::addColumn<QString>("serverPassword");
    QTest::addColumn<QList<QByteArray>>("requests");
    QTest::addColumn<QList<QByteArray>>("answers");

    QTest::addRow("cvar read") << u"s3cret"_s << QList<QByteArray>{rcon("s3cret", "scr_killcam")}
                               << QList<QByteArray>{
                                      printed("\"scr_killcam\" is:\"1^7\" default:\"1^7\"\n")};
    QTest::addRow("cvar set, quoted and bare, then read")
        << u"s3cret"_s
        << QList<QByteArray>{rcon("s3cret", "g_gametype \"sd\""), rcon("s3cret", "g_gametype"),
                             rcon("s3cret", "scr_dm_timelimit 45"),
                             rcon("s3cret", "scr_dm_timelimit")}
        << QList<QByteArray>{printed(""), printed("\"g_gametype\" is:\"sd^7\" default:\"dm^7\"\n"),
                             printed(""),
                             printed("\"scr_dm_timelimit\" is:\"45^7\" default:\"30^7\"\n")};
    QTest::addRow("wrong password")
        << u"s3cret"_s << QList<QByteArray>{rcon("guess", "map_restart")}
        << QList<QByteArray>{printed("Bad rconpassword.\n")};
    QTest::addRow("no password set accepts any")
        << QString() << QList<QByteArray>{rcon("anything", "scr_friendlyfire")}
        << QList<QByteArray>{printed("\"scr_friendlyfire\" is:\"0^7\" default:\"0^7\"\n")};
    QTest::addRow("unknown word") << u"s3cret"_s << QList<QByteArray>{rcon("s3cret", "sv_nosuch 1")}
                                  << QList<QByteArray>{printed("Unknown command \"sv_nosuch\"\n")};
    QTest::addRow("say") << u"s3cret"_s
                         << QList<QByteArray>{rcon("s3cret", "say Round two  \"starts now\"")}
                         << QList<QByteArray>{printed("console: Round two starts now\n")};
    QTest::addRow("status layout")
        << u"s3cret"_s << QList<QByteArray>{rcon("s3cret", "status")}
        << QList<QByteArray>{printed(
               "map: mp_harbor\n"
               "num score ping guid name lastmsg address qport rate\n"
               "--- ----- ---- ------ --------------- ------- --------------------- ----- -----\n"
               "  0    12   48 465030 ^1Big ^7Bob^7      0 198.51.100.23:28960 31337 25000\n"
               "  1     7  112      0 Sniper Wolf^7     50 203.0.113.40:28960   6597  5000\n"
               "  3     0 CNCT      0 New  Guy^7        50 198.51.100.77:28961  1024  5000\n"
               "  4    21   35 719452 ^3Lt. ^7Dan ^1Taylor^7  0 203.0.113.9:-2573   48211 20000\n"
               "\n")};
    QTest::addRow("kick removes the player")
        << u"s3cret"_s
        << QList<QByteArray>{rcon("s3cret", "clientkick 3"), rcon("s3cret", "map mp_brecourt"),
                             rcon("s3cret", "status")}
        << QList<QByteArray>{
               printed("New  Guy^7 was kicked\n"), printed(""),
               printed(
                   "map: mp_brecourt\n"
                   "num score ping guid name lastmsg address qport rate\n"
                   "--- ----- ---- ------ --------------- ------- --------------------- ----- "
                   "-----\n"
                   "  0    12   48 465030 ^1Big ^7Bob^7      0 198.51.100.23:28960 31337 25000\n"
                   "  1     7  112      0 Sniper Wolf^7     50 203.0.113.40:28960   6597  5000\n"
                   "  4    21   35 719452 ^3Lt. ^7Dan ^1Taylor^7  0 203.0.113.9:-2573   48211 "
                   "20000\n"
                   "\n")};
}

void TestEmulator::answersCommands()
{
    QFETCH(QString, serverPassword);
    QFETCH(QList<QByteArray>, requests);
    QFETCH(QList<QByteArray>, answers);

    GameServerEmulator emulator;
    emulator.setPassword(serverPassword);
    QVERIFY(emulator.listen());
    Client client(emulator);

    QVERIFY(client.sendInTurn(requests));
    QCOMPARE(client.answers, answers);
}

void TestEmulator::longAnswerIsCutIntoDatagramsEachWithTheHeader()
{
    GameServerEmulator emulator;
    QList<GameServerEmulator::Player> crowd;
    for (int clientNum = 0; clientNum < 30; ++clientNum) {
        crowd.append({clientNum, clientNum, u"40"_s, u"0"_s, u"Soldier %1"_s.arg(clientNum), 0,
                      u"203.0.113.%1:28960"_s.arg(clientNum + 1), 1000 + clientNum, 25000});
    }
    emulator.setPlayers(crowd);
    QVERIFY(emulator.listen());
    Client client(emulator);

    client.send(rcon("", "status"));

    // No end marker: the answer is complete once its last row and the blank
    // line that closes the table have come.
    const auto joinedText = [&] {
        QByteArray text;
        for (const QByteArray& datagram : std::as_const(client.answers))
            text += datagram.mid(AnswerHeader.size());
        return text;
    };
    QTRY_VERIFY_WITH_TIMEOUT(joinedText().endsWith(" 1029 25000\n\n"), ReplyTimeoutMs);
    QVERIFY(client.answers.size() > 1);
    for (qsizetype i = 0; i < client.answers.size(); ++i) {
        QVERIFY(client.answers.at(i).startsWith(AnswerHeader));
        if (i + 1 < client.answers.size())
            QCOMPARE(client.answers.at(i).size(), AnswerHeader.size() + 1008);
    }
    QVERIFY(!client.answers.first().endsWith('\n'));
    QVERIFY(joinedText().startsWith("map: mp_harbor\n"));
    for (int clientNum = 0; clientNum < 30; ++clientNum)
        QVERIFY(
            joinedText().contains(QByteArray("Soldier " + QByteArray::number(clientNum) + "^7")));
}

void TestEmulator::floodGuardDropsASecondPacketWithin500Ms()
{
    GameServerEmulator emulator;
    emulator.setFloodGuard(true);
    QVERIFY(emulator.listen());
    Client client(emulator);

    client.send(rcon("", "say first"));
    client.send(rcon("", "say second"));

    QTRY_COMPARE_WITH_TIMEOUT(emulator.received().size(), 2, ReplyTimeoutMs);
    const QList<GameServerEmulator::Received> seen = emulator.received();
    if (seen.at(1).arrivalMs - seen.at(0).arrivalMs >= 500)
        QSKIP("The two packets arrived more than 500 ms apart.");
    QTRY_COMPARE_WITH_TIMEOUT(client.answers.size(), 1, ReplyTimeoutMs);
    QTest::qWait(100);
    QCOMPARE(client.answers, QList<QByteArray>{printed("console: first\n")});
}

void TestEmulator::badDatagramsAreRecordedAndIgnored_data()
{
    QTest::addColumn<QByteArray>("datagram");

    QTest::addRow("garbage") << QByteArray("\x01\x80garbage\xFF\x00\x7F", 12);
    QTest::addRow("65,000-byte rcon request")
        << rcon("", "say ") + QByteArray(65000 - rcon("", "say ").size(), 'x');
}

void TestEmulator::badDatagramsAreRecordedAndIgnored()
{
    QFETCH(QByteArray, datagram);

    GameServerEmulator emulator;
    QVERIFY(emulator.listen());
    Client client(emulator);

    client.send(datagram);
    QVERIFY(client.sendInTurn({rcon("", "scr_killcam")}));

    QCOMPARE(client.answers,
             QList<QByteArray>{printed("\"scr_killcam\" is:\"1^7\" default:\"1^7\"\n")});
    QCOMPARE(emulator.received().size(), 2);
    QCOMPARE(emulator.received().at(0).bytes, datagram);
}

QTEST_GUILESS_MAIN(TestEmulator)
#include "tst_emulator.moc"
