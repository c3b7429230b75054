// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_recorder.h"
#include "history/history_store.h"
#include "link/password_mask.h"
#include "link/public_status.h"
#include "link/status_channel_answers.h"
#include "tests/cli/cli_rig.h"
#include "tests/support/full_server.h"
#include "tests/support/warning_free_test.h"
#include "tools/emulator/emulator_thread.h"
#include "tools/emulator/game_dialect.h"
#include "tools/emulator/rcon_request.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The rig's emulator is set to take this password, and the tests hand it to ravlo-cli on standard
// input. The masking test relies on its spelling.
const QString Password = u"s3cret"_s;

// How the emulator treats a request in the answers() rows; that test turns the value into the
// emulator's switches.
enum class Server { Answering, Silent, NoPasswordSet };

using Run = CliRun;

} // namespace

// QtTest stores columns as QVariant, so a type of our own needs this before it can be used in
// addColumn and QFETCH.
Q_DECLARE_METATYPE(Server)
Q_DECLARE_METATYPE(const GameDialect*)
Q_DECLARE_METATYPE(FloodGuard::Mode)

// ravlo-cli as a script runs it: a process of its own, no display, talking to
// the emulator over UDP on 127.0.0.1. Each test runs a copy from a folder of
// its own, so that its settings file is the test's.
class TestCli : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each row, not just before each test, so no row sees the settings,
    // saved servers or received datagrams of another.
    void init();
    void answers_data();
    void answers();
    void silentServerOfANamedGameIsSentTheCommandOnce();
    void jsonStatusHoldsPlayers();
    void info_data();
    void info();
    void infoWithoutAnswer();
    void infoOfAHostileServer();
    void eachCommandItsOwnAnswer_data();
    void eachCommandItsOwnAnswer();
    void passwordMaskedWhereverItStands();
    void spacedPasswordRefusedWithItsReason();
    void pacedPastTheFloodGuard_data();
    void pacedPastTheFloodGuard();
    void savedServersKept();
    void passwordNotSavedWithoutAStore();
    void allServersSideBySide();
    void usageErrors_data();
    void usageErrors();
    void roughInputs_data();
    void roughInputs();
    void helpAndVersion_data();
    void helpAndVersion();
    void seen_data();
    void seen();

private:
    // A run that does not start, crashes or outlasts waitMs comes back with the exit code -1 and
    // empty output, so comparing the exit code also catches a hang.
    Run run(const QStringList& arguments, const QByteArray& input = {},
            const QProcessEnvironment& extra = {}, int waitMs = 20000) const
    {
        return rig->run(arguments, input, extra, waitMs);
    }
    // Tests that leave this out make ravlo-cli take the server from the settings file or from the
    // saved ones.
    QStringList serverOption() const { return rig->serverOption(); }
    int requestsReceived();

    // Assigning a new rig in init destroys the one before it, and with it that rig's emulator and
    // temporary folder.
    std::unique_ptr<CliRig> rig;
};

void TestCli::init()
{
    // This init hides the base class's, which therefore has to be called by name.
    WarningFreeTest::init();
    rig = std::make_unique<CliRig>(Password);
    // The rig's constructor cannot report a failure, so a missing emulator, folder or program copy
    // is caught here rather than as a puzzling result later.
    QVERIFY(rig->isReady());
}

// Counts the datagrams the emulator has received since the rig was made. Whatever does not parse
// as a public query counts, so a malformed command would show up as well.
int TestCli::requestsReceived()
{
    int count = 0;
    rig->server->onServer([&count](GameServerEmulator& emulator) {
        // Public queries (the one that tells the game, the marker behind
        // each command) are no requests.
        count = int(std::ranges::count_if(emulator.received(), [](const auto& datagram) {
            return !parsePublicQuery(datagram.bytes);
        }));
    });
    return count;
}

void TestCli::answers_data()
{
    QTest::addColumn<bool>("serverGiven"); // else the settings file's
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<Server>("behaviour");
    // 1008 leaves the short answers of these rows whole. 7 cuts the 31 characters of "console:
    // hello there, everyone" and its line end into at least five pieces.
    QTest::addColumn<int>("datagramTextSize");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    // Commands that reached the emulator. Set against the number of commands given, it shows
    // whether ravlo-cli stopped early or sent one twice.
    QTest::addColumn<int>("requests");

    // The password is the first line of standard input, so it needs its line end.
    const QByteArray password = Password.toLatin1() + '\n';
    const QStringList stdinPassword{u"--password-stdin"_s};
    const QByteArray hello = "console: hello there, everyone\n";
    const QString say = u"say hello there, everyone"_s;
    // Two commands, so that a row can tell "stopped after the first" (one request) from "went on"
    // (two).
    const QStringList sayTwice = stdinPassword + QStringList{u"say one"_s, u"say two"_s};
    const QByteArray refused = "ravlo-cli: the server refused the password: ";

    // The values follow the order of the columns: after the behaviour come the datagram size, the
    // exit code, both outputs and the number of requests.
    QTest::addRow("answered") << true << stdinPassword + QStringList{say} << password
                              << Server::Answering << 1008 << 0 << hello << QByteArray() << 1;
    QTest::addRow("split answer joined in arrival order")
        << true << stdinPassword + QStringList{say} << password << Server::Answering << 7 << 0
        << hello << QByteArray() << 1;
    // Without --server, the ServerIP and ServerPort that the rig wrote into the settings file have
    // to lead to the same emulator.
    QTest::addRow("server from the settings file")
        << false << stdinPassword + QStringList{say} << password << Server::Answering << 1008 << 0
        << hello << QByteArray() << 1;
    // The CR must go along with the LF: kept, it would become part of the password, and the server
    // would refuse it with exit code 2.
    QTest::addRow("password line ended by CR LF")
        << true << stdinPassword + QStringList{say} << Password.toLatin1() + "\r\n"
        << Server::Answering << 1008 << 0 << hello << QByteArray() << 1;
    // The answers follow one another in the order of the commands, with nothing put between them.
    QTest::addRow("commands one after another")
        << true << sayTwice << password << Server::Answering << 1008 << 0
        << QByteArray("console: one\nconsole: two\n") << QByteArray() << 2;
    // The first refusal ends the run: of the two commands only one is received, and the server's
    // own words follow the complaint on standard error.
    QTest::addRow("wrong password: refused, nothing more sent")
        << true << sayTwice << QByteArray("wrong\n") << Server::Answering << 1008 << 2
        << QByteArray() << refused + "Bad rconpassword.\n"
        << 1;
    QTest::addRow("no password set on the server: refused, nothing more sent")
        << true << sayTwice << password << Server::NoPasswordSet << 1008 << 2 << QByteArray()
        << refused + "No rconpassword set on the server.\n"
        << 1;
    // The server echoes the text behind "console: ", so the words do not start the answer. Taking
    // them for a refusal would give exit code 2 for a command that worked.
    QTest::addRow("a refusal's words inside an answer are no refusal")
        << true << stdinPassword + QStringList{u"say Bad rconpassword."_s} << password
        << Server::Answering << 1008 << 0 << QByteArray("console: Bad rconpassword.\n")
        << QByteArray() << 1;
    // The server's words still go to standard output as the answer; the complaint on standard
    // error names the whole command, not just its first word.
    QTest::addRow("a command the server does not know: its answer, exit 4")
        << true << stdinPassword + QStringList{u"kickall now"_s} << password << Server::Answering
        << 1008 << 4 << QByteArray("Unknown command \"kickall\"\n")
        << QByteArray("ravlo-cli: the server does not know: kickall now\n") << 1;
    // Without a public answer the game and its packet form are not known.
    QTest::addRow("silent server: nothing sent in a guessed form, no answer")
        << true << stdinPassword + QStringList{u"--wait"_s, u"300"_s, say} << password
        << Server::Silent << 1008 << 3 << QByteArray()
        << "ravlo-cli: no answer to: " + say.toLatin1() + '\n'
        << 0;
}

void TestCli::answers()
{
    QFETCH(bool, serverGiven);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(Server, behaviour);
    QFETCH(int, datagramTextSize);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, requests);
    // Each switch is set from the row, also to false, before the program starts.
    rig->server->onServer([&](GameServerEmulator& emulator) {
        emulator.setSilent(behaviour == Server::Silent);
        emulator.setNoPasswordSet(behaviour == Server::NoPasswordSet);
        emulator.setDatagramTextSize(datagramTextSize);
    });

    const Run result = run((serverGiven ? serverOption() : QStringList()) + arguments, input);
    // Standard error is compared first, because on a failure the program's own complaint tells
    // more than a differing exit code.
    QCOMPARE(result.err, err);
    QCOMPARE(result.out, out);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(requestsReceived(), requests);
}

void TestCli::silentServerOfANamedGameIsSentTheCommandOnce()
{
    QFile settings(rig->settingsFile());
    // Appending keeps the rig's entries. [Server] is the only section in the file, so the new line
    // falls into it.
    QVERIFY(settings.open(QIODevice::Append));
    // With the game named, the packet form is known without a public answer. That is the
    // difference from the silent row of answers(), where nothing is sent.
    settings.write("Profile=Call of Duty\r\n");
    // Closed before the run, so that the line is in the file when ravlo-cli reads it.
    settings.close();
    rig->server->onServer([](GameServerEmulator& emulator) { emulator.setSilent(true); });

    // No --server here: the address and the profile both come from the settings file.
    const Run result = run({u"--password-stdin"_s, u"--wait"_s, u"300"_s, u"say once"_s},
                           Password.toLatin1() + '\n');
    QCOMPARE(result.err, QByteArray("ravlo-cli: no answer to: say once\n"));
    QCOMPARE(result.exitCode, 3);
    // One, not zero and not more: the command goes out although the public query stays unanswered,
    // and it is not repeated while waiting.
    QCOMPARE(requestsReceived(), 1);
}

void TestCli::jsonStatusHoldsPlayers()
{
    QList<GameServerEmulator::Player> players;
    rig->server->onServer([&players](GameServerEmulator& emulator) {
        // A full server and small datagrams: the table arrives in many
        // pieces, rows cut apart.
        emulator.setPlayers(fortyPlayers());
        emulator.setDatagramTextSize(50);
        // Read back from the emulator, so that the rows are compared with what it really serves.
        players = emulator.players();
    });
    // Without this check an empty table on both sides would pass the loop below.
    QCOMPARE(players.size(), 40);

    const Run result = run(serverOption() + QStringList{u"--password-stdin"_s, u"--json"_s,
                                                        u"status"_s, u"say done"_s},
                           Password.toLatin1() + '\n');
    QCOMPARE(result.exitCode, 0);
    // The output is one JSON object to a line. Trimming first drops the last line end, which would
    // otherwise add an empty third element.
    const QList<QByteArray> lines = result.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);

    const QJsonObject status = QJsonDocument::fromJson(lines[0]).object();
    QCOMPARE(status.value(u"command"_s).toString(), u"status"_s);
    QCOMPARE(status.value(u"outcome"_s).toString(), u"answered"_s);
    // The server's text is kept beside the parsed players, not replaced by them.
    QVERIFY(status.value(u"answer"_s).toString().startsWith(u"map: mp_harbor\n"_s));
    const QJsonArray rows = status.value(u"players"_s).toArray();
    // Compared before the loop, which uses one index for both lists.
    QCOMPARE(rows.size(), players.size());
    for (qsizetype index = 0; index < players.size(); ++index) {
        const QJsonObject row = rows[index].toObject();
        QCOMPARE(row.value(u"client"_s).toInt(), players[index].clientNum);
        QCOMPARE(row.value(u"score"_s).toInt(), players[index].score);
        QCOMPARE(row.value(u"address"_s).toString(), players[index].address);
        bool pingIsNumber = false;
        const int ping = players[index].ping.toInt(&pingIsNumber);
        // A ping that is no number must be a JSON null. A missing key would not do: value() gives
        // Undefined for it, which differs from the null that QJsonValue() makes.
        QCOMPARE(row.value(u"ping"_s), pingIsNumber ? QJsonValue(ping) : QJsonValue());
        // Colour codes are gone from the parsed name.
        QVERIFY(!row.value(u"name"_s).toString().contains(u'^'));
    }

    const QJsonObject say = QJsonDocument::fromJson(lines[1]).object();
    // The whole object is compared, so a key too many fails as well: only a status answer brings
    // "players".
    QCOMPARE(say, (QJsonObject{{u"command"_s, u"say done"_s},
                               {u"outcome"_s, u"answered"_s},
                               {u"answer"_s, u"console: done\n"_s}}));
}

void TestCli::info_data()
{
    // game picks the emulator's dialect, gameName is what that server calls itself, and profile is
    // what ravlo-cli makes of it. In the second row a server calling itself "baseoa" is put under
    // "Quake III engine".
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("gameName");
    QTest::addColumn<QString>("profile");

    QTest::addRow("first game") << u"cod"_s << u"Call of Duty"_s << u"Call of Duty"_s;
    QTest::addRow("ioquake3") << u"q3"_s << u"baseoa"_s << u"Quake III engine"_s;
}

void TestCli::info()
{
    QFETCH(QString, game);
    QFETCH(QString, gameName);
    QFETCH(QString, profile);
    QList<GameServerEmulator::Player> players;
    rig->server->onServer([&](GameServerEmulator& emulator) {
        // named() gives a pointer that is used unchecked, so the game column may hold only names
        // it knows.
        emulator.setGame(*GameDialect::named(game));
        players = emulator.players();
    });

    // No password anywhere: none is needed.
    const Run json = run(serverOption() + QStringList{u"--info"_s, u"--json"_s});
    QCOMPARE(json.err, QByteArray());
    QCOMPARE(json.exitCode, 0);
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    QCOMPARE(object.value(u"gamename"_s).toString(), gameName);
    QCOMPARE(object.value(u"profile"_s).toString(), profile);
    // The count and the list are two entries of the output, and both have to agree with the
    // emulator's players.
    QCOMPARE(object.value(u"clients"_s).toInt(), players.size());
    QCOMPARE(object.value(u"players"_s).toArray().size(), players.size());

    const Run text = run(serverOption() + QStringList{u"--info"_s});
    QCOMPARE(text.exitCode, 0);
    // The line end before the word makes sure that "profile:" starts a line of its own.
    QVERIFY(text.out.contains(QByteArray("\nprofile: " + profile.toLatin1() + "\n")));
}

void TestCli::infoWithoutAnswer()
{
    rig->server->onServer([](GameServerEmulator& emulator) { emulator.setSilent(true); });
    const Run result = run(serverOption() + QStringList{u"--info"_s});
    // The same exit code as for a command without an answer, and nothing on standard output that a
    // script could take for a result.
    QCOMPARE(result.exitCode, 3);
    QCOMPARE(result.out, QByteArray());
    QVERIFY(result.err.contains("no answer to the public status query"));
}

void TestCli::infoOfAHostileServer()
{
    // A public answer anyone can send: control characters that would cut
    // the output, ring, retitle and clear the terminal, and a count past
    // any number.
    rig->server->onServer([](GameServerEmulator& emulator) {
        // The literal's suffix keeps its full length, so the text goes on after the NUL; built
        // from a bare pointer, the string would end at "Evil".
        emulator.setCvar(u"sv_hostname"_s, u"Evil\0\x07\x1b]0;owned\x1b[2J\x9b end"_s);
        // More digits than a 64-bit integer can hold, so a conversion has to fail rather than give
        // some other number.
        emulator.setCvar(u"sv_maxclients"_s, u"99999999999999999999999"_s);
    });

    const Run text = run(serverOption() + QStringList{u"--info"_s});
    QCOMPARE(text.exitCode, 0);
    // In the text output each control character becomes four visible ones, such as \x07 for the
    // bell. "end" and the line end after it show that the NUL cut nothing off.
    QVERIFY2(text.out.contains("name: Evil\\x00\\x07\\x1b]0;owned\\x1b[2J\\x9b end\n"),
             text.out.constData());
    QVERIFY(text.out.contains("\nprofile: Call of Duty\n"));
    // The unusable maximum is shown as "not said" behind the slash, in place of a wrong number.
    QVERIFY(text.out.contains("/not said\n"));
    for (const char raw : {'\0', '\x07', '\x1b'})
        QVERIFY(!text.out.contains(raw));

    const Run json = run(serverOption() + QStringList{u"--info"_s, u"--json"_s});
    QCOMPARE(json.exitCode, 0);
    // JSON writes control characters as escapes, so none may stand raw in the output.
    QVERIFY(!json.out.contains('\0') && !json.out.contains('\x1b'));
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    // Parsing gives back the name exactly as the server sent it: the JSON form hides nothing, it
    // only escapes.
    QCOMPARE(object.value(u"hostname"_s).toString(), u"Evil\0\x07\x1b]0;owned\x1b[2J\x9b end"_s);
    // Null and not absent: a missing key would give Undefined and fail the comparison.
    QCOMPARE(object.value(u"maxclients"_s), QJsonValue());
}

void TestCli::eachCommandItsOwnAnswer_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("floodCharacters");
    QTest::addColumn<QString>("wait");
    QTest::addColumn<QStringList>("outcomes");

    const QStringList answered{u"answered"_s, u"answered"_s, u"answered"_s};
    // Each answer comes after 2000 ms and each command waits 3000 ms, so all three are in time.
    QTest::addRow("answers 2 s late, waited for") << 2000 << 0 << u"3000"_s << answered;
    // Three waits of 700 ms last about 2100 ms, so the first answer, due at 2000 ms, can come in
    // while the third command waits. It must not be taken for the third one's.
    QTest::addRow("answers 2 s late, given up: none goes to a later command")
        << 2000 << 0 << u"700"_s << QStringList{u"no answer"_s, u"no answer"_s, u"no answer"_s};
    // The flood alone is 200000 characters longer than the limit, so an answer that takes it in
    // has to be cut.
    QTest::addRow("a flood after each answer: cut, and the next command still its own")
        << 0 << int(StatusChannelAnswers::MaxAnswerChars) + 200000 << u"700"_s << answered;
}

void TestCli::eachCommandItsOwnAnswer()
{
    QFETCH(int, delayMs);
    QFETCH(int, floodCharacters);
    QFETCH(QString, wait);
    QFETCH(QStringList, outcomes);
    rig->server->onServer([&](GameServerEmulator& emulator) {
        emulator.setAnswerDelayMs(delayMs);
        emulator.setFloodAfterAnswer(floodCharacters);
    });

    // Three commands whose answers start differently, so an answer given to the wrong command is
    // noticed.
    const Run result =
        run(serverOption() + QStringList{u"--password-stdin"_s, u"--json"_s, u"--wait"_s, wait,
                                         u"status"_s, u"say hi"_s, u"g_gametype"_s},
            Password.toLatin1() + '\n');
    const QList<QByteArray> lines = result.out.trimmed().split('\n');
    // A command without an answer still gets its line, so the index of a line is the index of its
    // command.
    QCOMPARE(lines.size(), 3);
    // What each command's own answer starts with.
    const QStringList starts{u"map: mp_harbor\n"_s, u"console: hi\n"_s, u"\"g_gametype\" is:"_s};
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QJsonObject object = QJsonDocument::fromJson(lines[index]).object();
        QCOMPARE(object.value(u"outcome"_s).toString(), outcomes[index]);
        const QString answer = object.value(u"answer"_s).toString();
        if (outcomes[index] == u"no answer"_s) {
            // A late answer must not appear even in part.
            QCOMPARE(answer, QString());
            continue;
        }
        QVERIFY2(answer.startsWith(starts[index]), qPrintable(answer.left(80)));
        // The table ends itself; the flood behind it is nobody's.
        // A busy machine may drop some of the flood's datagrams before they
        // are read: then less than the limit arrives and nothing is cut.
        if (floodCharacters > 0 && index > 0) {
            // The limit holds for the joined answer, however many datagrams it came in.
            QVERIFY(answer.size() <= StatusChannelAnswers::MaxAnswerChars);
            // An answer of exactly the limit's length is taken as cut and must say so in its note;
            // for a shorter one no note is asked.
            if (answer.size() == StatusChannelAnswers::MaxAnswerChars)
                QVERIFY(object.value(u"note"_s).toString().startsWith(u"the answer was cut"_s));
        }
    }
}

void TestCli::passwordMaskedWhereverItStands()
{
    // A name that spells the password in colours, and answers cut into
    // datagrams of 4 characters, so the password stands across them.
    rig->server->onServer([](GameServerEmulator& emulator) {
        QList<GameServerEmulator::Player> players = emulator.players();
        // The raw text never contains "s3cret", but without its colour code it reads so. A search
        // for the plain password alone would let it through.
        players[0].name = u"s3^7cret"_s;
        // The list changed above is a copy, so it has to be handed back.
        emulator.setPlayers(players);
        // Less than the password's 6 characters, so no single datagram holds all of it: masking
        // has to work on the joined text.
        emulator.setDatagramTextSize(4);
        // The counterexample: a variable whose name only begins with the password.
        emulator.setCvar(u"s3cret_enable"_s, u"1"_s);
    });

    const Run result =
        run(serverOption() + QStringList{u"--password-stdin"_s, u"--json"_s, u"status"_s,
                                         u"say s3cret"_s, u"s3cret_enable"_s},
            Password.toLatin1() + '\n');
    QCOMPARE(result.exitCode, 0);
    const QList<QByteArray> lines = result.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    // The whole line is searched, so the raw answer and the parsed player list are both covered,
    // in plain and in coloured spelling.
    QVERIFY2(!lines[0].contains("s3cret") && !lines[0].contains("s3^7cret"), lines[0].constData());
    // Inside a longer word it is no password, and left as the server wrote it.
    QVERIFY(QJsonDocument::fromJson(lines[2])
                .object()
                .value(u"answer"_s)
                .toString()
                .startsWith(u"\"s3cret_enable\" is:\"1^7\""_s));
    const QJsonObject status = QJsonDocument::fromJson(lines[0]).object();
    QCOMPARE(status.value(u"players"_s).toArray().at(0).toObject().value(u"name"_s).toString(),
             PasswordMask.toString());
    // Eight asterisks for a password of six characters: the mask does not tell its length.
    QCOMPARE(QJsonDocument::fromJson(lines[1]).object().value(u"answer"_s).toString(),
             u"console: ********\n"_s);
}

void TestCli::spacedPasswordRefusedWithItsReason()
{
    rig->server->onServer([](GameServerEmulator& emulator) {
        emulator.setGame(GameDialect::quake3());
        // The emulator is given this very password, so the refusal cannot come from a mismatch.
        emulator.setPassword(u"two words"_s);
    });

    const Run result = run(
        serverOption() + QStringList{u"--password-stdin"_s, u"--json"_s, u"status"_s, u"say hi"_s},
        "two words\n");
    // The same code as for a refusal by the server, although here ravlo-cli decides by itself
    // before sending a command.
    QCOMPARE(result.exitCode, 2);
    const QString reason = u"this server's engine cannot take a password with a space"_s;
    QCOMPARE(result.err, QByteArray("ravlo-cli: " + reason.toLatin1() + '\n'));
    // The whole output is parsed as one document, which fails if a second object follows. So the
    // two commands share a single refusal.
    const QJsonObject object = QJsonDocument::fromJson(result.out.trimmed()).object();
    QCOMPARE(object.value(u"outcome"_s).toString(), u"refused"_s);
    QCOMPARE(object.value(u"reason"_s).toString(), reason);
    QCOMPARE(requestsReceived(), 0);
}

void TestCli::pacedPastTheFloodGuard_data()
{
    // Pointers to the dialects, because a test column holds values and not references.
    QTest::addColumn<const GameDialect*>("game");
    QTest::addColumn<FloodGuard::Mode>("guard");
    QTest::addColumn<int>("commands");
    QTest::addColumn<bool>("everyMarkerFree");

    QTest::addRow("the first game's stock guard: it counts no marker")
        << &GameDialect::callOfDuty() << FloodGuard::global(500) << 3 << true;
    // With 15 commands and everyMarkerFree false, the number of markers must not come to 15.
    QTest::addRow("the open-source engine's bucket: a marker only with a token to spare")
        << &GameDialect::quake3() << FloodGuard::bucket(10, 1000) << 15 << false;
}

void TestCli::pacedPastTheFloodGuard()
{
    QFETCH(const GameDialect*, game);
    QFETCH(FloodGuard::Mode, guard);
    QFETCH(int, commands);
    QFETCH(bool, everyMarkerFree);
    // The settings file's pacing left at its default: the game's own.
    QFile settings(rig->settingsFile());
    // Opening without Append empties the file. The rig's RconInterval=0 goes, and its server
    // entries with it, so the run below has to name the server.
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Server]\r\n");
    settings.close();
    rig->server->onServer([game, &guard](GameServerEmulator& emulator) {
        emulator.setGame(*game);
        emulator.setFloodGuard(guard);
    });
    QStringList says;
    QByteArray expected;
    for (int number = 1; number <= commands; ++number) {
        // Numbered commands let the output show a lost, doubled or swapped one.
        says << u"say "_s + QString::number(number);
        expected += "console: " + QByteArray::number(number) + '\n';
    }

    // Pacing stretches the run over many commands, so it gets 60 s instead of the usual 20 s.
    const Run result =
        run(serverOption() + QStringList{u"--password-stdin"_s, u"--wait"_s, u"100"_s} + says,
            Password.toLatin1() + '\n', {}, 60000);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, expected);
    // Starts at -1, so that a callback that did not run cannot pass for "nothing dropped".
    int dropped = -1;
    int requests = 0;
    int markers = 0;
    int others = 0;
    rig->server->onServer([&](GameServerEmulator& emulator) {
        dropped = emulator.droppedRequests();
        for (const GameServerEmulator::Received& datagram : emulator.received()) {
            // Sorts each datagram into one of three: an Info query is a marker, another public
            // query asks for the game, and the rest are commands.
            const std::optional<PublicQuery> query = parsePublicQuery(datagram.bytes);
            if (query && query->kind == PublicQuery::Kind::Info)
                ++markers;
            else if (query)
                ++others; // the query that tells the game
            else
                ++requests;
        }
    });
    // Each command sent once, and a marker only where the guard had a token
    // for it: the guard dropped nothing.
    QCOMPARE(requests, commands);
    QCOMPARE(dropped, 0);
    // The game is asked for once in a run, not once for each command.
    QCOMPARE(others, 1);
    // This compares two truths. For the first row there must be as many markers as commands, for
    // the second row the two numbers must differ.
    QCOMPARE(markers == commands, everyMarkerFree);
}

void TestCli::savedServersKept()
{
    const QString address = u"127.0.0.1:"_s + QString::number(rig->server->serverPort());
    const QStringList save{u"--save"_s, u"local test"_s, address};
    // Set when the tests have a credential store of their own. Without it the password is neither
    // saved nor looked up, and the later command brings it on standard input.
    const bool withStore = qEnvironmentVariableIsSet("RAVLO_PRIVATE_SECRET_BUS");
    // The password line is supplied either way, but is asked for only when there is a store to put
    // it in.
    const Run saved = run(withStore ? save + QStringList{u"--password-stdin"_s} : save,
                          Password.toLatin1() + '\n');
    QCOMPARE(saved.err, QByteArray());
    QCOMPARE(saved.exitCode, 0);
    QCOMPARE(run({u"--save"_s, u"other"_s, u"192.0.2.7:28960"_s}).exitCode, 0);

    // Name, address and profile, parted by tabs. No profile was given with --save, so both entries
    // read "Automatic".
    QCOMPARE(run({u"--list"_s}).out, "local test\t" + address.toLatin1() +
                                         "\tAutomatic\nother\t192.0.2.7:28960\tAutomatic\n");
    // The saved server by its name, in any case; its password from the store.
    const Run said =
        withStore ? run({u"--server"_s, u"LOCAL TEST"_s, u"say saved"_s})
                  : run({u"--server"_s, u"LOCAL TEST"_s, u"--password-stdin"_s, u"say saved"_s},
                        Password.toLatin1() + '\n');
    QCOMPARE(said.err, QByteArray());
    // The echo proves two things at once: the name was found despite its capitals, and the
    // password was the right one.
    QCOMPARE(said.out, QByteArray("console: saved\n"));

    QCOMPARE(run({u"--forget"_s, u"local test"_s}).exitCode, 0);
    // Only the other server is left. Qt keeps the keys of a JSON object sorted, so the line can be
    // compared byte for byte.
    QCOMPARE(run({u"--list"_s, u"--json"_s}).out,
             QByteArray(R"({"address":"192.0.2.7:28960","name":"other","profile":"Automatic"})"
                        "\n"));
    const Run forgotten = run({u"--forget"_s, u"local test"_s});
    // Not 64: the command line is well formed, there is just nothing to forget.
    QCOMPARE(forgotten.exitCode, 1);
    QCOMPARE(forgotten.err, QByteArray("ravlo-cli: No server is saved as local test\n"));
}

void TestCli::passwordNotSavedWithoutAStore()
{
    QProcessEnvironment noBus;
    // No socket exists at this path, so the session bus, and any store on it, is out of reach for
    // this run.
    noBus.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/ravlo-test-bus"_s);
    const Run saved = run({u"--save"_s, u"no store"_s, u"192.0.2.9:28960"_s, u"--password-stdin"_s},
                          Password.toLatin1() + '\n', noBus);
    QCOMPARE(saved.exitCode, 1);
    // Only the end is compared, since other lines may come before the complaint.
    QVERIFY2(
        saved.err.endsWith("ravlo-cli: the password could not be saved in the credential store\n"),
        saved.err.constData());
    // A failure to save must not put the password itself on standard error.
    QVERIFY(!saved.err.contains(Password.toLatin1()));
    // The server itself is saved all the same.
    QCOMPARE(run({u"--list"_s}).out, QByteArray("no store\t192.0.2.9:28960\tAutomatic\n"));
}

void TestCli::allServersSideBySide()
{
    // Two more servers beside the test's own, the last of them silent.
    EmulatorThread second;
    EmulatorThread silent;
    // These two are not part of the rig, so its isReady() does not cover them.
    QVERIFY(second.isListening() && silent.isListening());
    // The same password as the rig's emulator, since one line of standard input has to serve every
    // server of the run.
    second.onServer([](GameServerEmulator& emulator) { emulator.setPassword(Password); });
    silent.onServer([](GameServerEmulator& emulator) { emulator.setSilent(true); });
    const QList<std::pair<QString, quint16>> servers{{u"first"_s, rig->server->serverPort()},
                                                     {u"second"_s, second.serverPort()},
                                                     {u"silent"_s, silent.serverPort()}};
    // Saved without a password, so the run below depends on standard input alone.
    for (const auto& [name, port] : servers)
        QCOMPARE(run({u"--save"_s, name, u"127.0.0.1:"_s + QString::number(port)}).exitCode, 0);

    const Run result =
        run({u"--all"_s, u"--json"_s, u"--password-stdin"_s, u"--wait"_s, u"300"_s, u"say hi"_s},
            Password.toLatin1() + '\n');
    // One silent server is enough for exit code 3, though the other two answered.
    QCOMPARE(result.exitCode, 3);
    const QList<QByteArray> lines = result.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    // Collected by name, so the test does not depend on the order in which the servers finish.
    QMap<QString, QJsonObject> byName;
    for (const QByteArray& line : lines) {
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        byName.insert(object.value(u"server"_s).toString(), object);
    }
    // QMap sorts its keys, hence this order. Three lines and three different names together mean
    // one line for each server.
    QCOMPARE(byName.keys(), (QStringList{u"first"_s, u"second"_s, u"silent"_s}));
    for (const auto& [name, port] : servers) {
        const QJsonObject object = byName.value(name);
        const bool answers = name != u"silent"_s;
        QCOMPARE(object.value(u"address"_s).toString(), u"127.0.0.1:"_s + QString::number(port));
        QCOMPARE(object.value(u"outcome"_s).toString(), answers ? u"answered"_s : u"no answer"_s);
        // With --all the answers sit one level deeper: an object for each server, with a "results"
        // array holding the commands. Here there is only one command.
        const QJsonObject say = object.value(u"results"_s).toArray().first().toObject();
        QCOMPARE(say.value(u"answer"_s).toString(), answers ? u"console: hi\n"_s : QString());
    }
    // Somebody reading only standard error still learns which server failed. The port differs from
    // run to run and is left out.
    QVERIFY(result.err.contains("silent (127.0.0.1:"));
}

void TestCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("complaint");

    // An option alone is not enough: something has to be sent or asked for.
    QTest::addRow("no command") << QStringList{u"--json"_s} << QByteArray("no command given");
    // There is no such option, so the complaint is the one for an unknown option.
    QTest::addRow("password on the command line")
        << QStringList{u"--password"_s, u"s3cret"_s, u"status"_s}
        << QByteArray("Unknown option 'password'.");
    // The "x" is a valid command, so that only the address can be what is wrong; the rows below do
    // the same.
    QTest::addRow("server without a port") << QStringList{u"--server"_s, u"192.0.2.1"_s, u"x"_s}
                                           << QByteArray("--server wants HOST:PORT");
    // 70000 lies above 65535, the highest port, and must not be wrapped around into a valid one.
    QTest::addRow("server with a bad port")
        << QStringList{u"--server"_s, u"192.0.2.1:70000"_s, u"x"_s}
        << QByteArray("not a port number: 70000");
    QTest::addRow("wait of zero") << QStringList{u"--wait"_s, u"0"_s, u"x"_s}
                                  << QByteArray("--wait wants milliseconds");
    QTest::addRow("wait not a number")
        << QStringList{u"--wait"_s, u"soon"_s, u"x"_s} << QByteArray("--wait wants milliseconds");
    // A lone space counts as empty.
    QTest::addRow("empty command") << QStringList{u" "_s} << QByteArray("an empty command");
    QTest::addRow("info with a command")
        << QStringList{u"--info"_s, u"status"_s} << QByteArray("--info takes no command");
}

void TestCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, complaint);

    // No input is given, so standard input ends at once and a program that tried to read from it
    // would not hang.
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 64);
    QCOMPARE(result.out, QByteArray());
    const QByteArray expected = "ravlo-cli: " + complaint;
    QVERIFY2(result.err.startsWith(expected), result.err.constData());
    QVERIFY(result.err.contains("Usage: ravlo-cli"));
    // The mistake is found before any command goes out.
    QCOMPARE(requestsReceived(), 0);
}

void TestCli::roughInputs_data()
{
    // The port has to be a placeholder, because QtTest builds this table before init makes the
    // emulator.
    QTest::addColumn<QStringList>("arguments"); // {PORT} is the emulator's port
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("storeReachable");
    // The whole file is written anew for such a row, with this server and the emulator's port.
    QTest::addColumn<QByteArray>("settingsServer"); // replaces ServerIP when not empty
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("firstLine");

    const QStringList stdinPassword{u"--password-stdin"_s};
    const QByteArray password = Password.toLatin1() + '\n';
    const QByteArray ipv6 =
        "ravlo-cli: IPv6 addresses are not supported, give an IPv4 address or a host name: ";

    QTest::addRow("IPv6 in brackets")
        << QStringList{u"--server"_s, u"[::1]:{PORT}"_s, u"--password-stdin"_s, u"status"_s}
        << password << true << QByteArray() << 64 << ipv6 + "[::1]:{PORT}";
    QTest::addRow("IPv6 without brackets")
        << QStringList{u"--server"_s, u"::1:{PORT}"_s, u"--password-stdin"_s, u"status"_s}
        << password << true << QByteArray() << 64 << ipv6 + "::1:{PORT}";
    // Exit code 3 and not 64: the command line is in order, it is the configured server that
    // cannot be reached.
    QTest::addRow("IPv6 in the settings file: no hang")
        << stdinPassword + QStringList{u"status"_s} << password << true << QByteArray("::1") << 3
        << QByteArray("ravlo-cli: cannot reach ::1:{PORT}: the host has no IPv4 address");
    // The euro sign has no place in Latin-1. The complaint repeats it in UTF-8, as the three bytes
    // E2 82 AC.
    QTest::addRow("a character outside Latin-1")
        << stdinPassword + QStringList{u"say 5 \u20AC"_s} << password << true << QByteArray() << 64
        << QByteArray("ravlo-cli: a character the server cannot receive (only Latin-1 goes): "
                      "say 5 \xE2\x82\xAC");
    // The complaint quotes only the start of the command: "say " and 36 of the 2048 letters make
    // 40 characters, then come the dots.
    QTest::addRow("a 2 KB command")
        << stdinPassword + QStringList{u"say "_s + QString(2048, u'x')} << password << true
        << QByteArray() << 64
        << "ravlo-cli: a command too long for the server, which reads at most 1023 bytes of "
           "rcon \"PASSWORD\" COMMAND: say " +
               QByteArray(36, 'x') + "...";
    // Neither source of a password is left, so the complaint has to name both the store and the
    // option that helps.
    QTest::addRow("no store and no standard input")
        << QStringList{u"status"_s} << QByteArray() << false << QByteArray() << 64
        << QByteArray("ravlo-cli: no password: none in the credential store, or no store to ask; "
                      "give it with --password-stdin");
    // An empty line is reported as a missing password and not sent as an empty one.
    QTest::addRow("empty first line of standard input")
        << stdinPassword + QStringList{u"status"_s} << QByteArray("\n") << true << QByteArray()
        << 64 << QByteArray("ravlo-cli: no password on the first line of standard input");
}

void TestCli::roughInputs()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(bool, storeReachable);
    QFETCH(QByteArray, settingsServer);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, firstLine);
    const QByteArray port = QByteArray::number(rig->server->serverPort());
    // The port goes into the arguments and the expected line alike, so both name the same address.
    arguments.replaceInStrings(u"{PORT}"_s, QString::fromLatin1(port));
    firstLine.replace("{PORT}", port);
    if (!settingsServer.isEmpty()) {
        QFile settings(rig->settingsFile());
        // The file is closed when it leaves this block, before the program starts and reads it.
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Server]\r\nServerIP=" + settingsServer + "\r\nServerPort=" + port +
                       "\r\n");
    }
    QProcessEnvironment extra;
    // No session bus to find a store on, and none to start.
    if (!storeReachable)
        extra.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/ravlo-test-bus"_s);

    // Waits 5 s instead of 20: a hang is cut short and shows as exit code -1.
    const Run result = run(arguments, input, extra, 5000);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, QByteArray());
    // Only the first line is fixed; further text, such as the usage, may follow.
    QCOMPARE(result.err.split('\n').first(), firstLine);
    QCOMPARE(requestsReceived(), 0);
}

void TestCli::helpAndVersion_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("start");
    const QByteArray usage("Usage: ravlo-cli [--server NAME|HOST:PORT");
    QTest::addRow("--help") << u"--help"_s << usage;
    QTest::addRow("-?") << u"-?"_s << usage;
    // Qt's parser has a separate option for its full help; it must begin with the same usage line.
    QTest::addRow("--help-all") << u"--help-all"_s << usage;
    QTest::addRow("--version") << u"--version"_s
                               << QByteArray("ravlo-cli " RAVLO_VERSION
                                             "\nLicence GPL-3.0-or-later: ");
}

void TestCli::helpAndVersion()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, start);

    const Run result = run({option});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.startsWith(start), result.out.constData());
    // Asked for, the text belongs on standard output, unlike the usage that follows a mistake.
    QCOMPARE(result.err, QByteArray());
}

void TestCli::seen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");

    // "an" finds both names regardless of case, the one seen last first. Anna's time of 2000 s
    // after the epoch reads 00:33:20, Ann's 1000 s reads 00:16:40. Both carry the same guid, yet
    // Ann's penalty is not counted for Anna.
    QTest::addRow("a name part")
        << QStringList{u"--seen"_s, u"an"_s} << 0
        << QByteArray("Anna\t198.51.100.200:28960\t111111\t192.0.2.11\t1970-01-01T00:33:20\t"
                      "1970-01-01T00:33:20\toffline\t0 penalties\n"
                      "Ann\t203.0.113.5:28960\t111111\t192.0.2.10\t1970-01-01T00:16:40\t"
                      "1970-01-01T00:16:40\toffline\t1 penalties\n");
    // The other address ends in 11 and is not matched. "name" is free of colour codes while
    // "sentName" keeps them, and the kick at 1100 s does not move lastSeen from 1000 s.
    QTest::addRow("an address prefix, as JSON")
        << QStringList{u"--seen"_s, u"192.0.2.10"_s, u"--json"_s} << 0
        << QByteArray("{\"address\":\"192.0.2.10\",\"firstSeen\":\"1970-01-01T00:16:40\","
                      "\"guid\":\"111111\",\"lastSeen\":\"1970-01-01T00:16:40\",\"name\":"
                      "\"Ann\",\"onlineNow\":false,\"penalties\":1,\"sentName\":\"^2Ann\","
                      "\"server\":\"203.0.113.5:28960\",\"timesSeen\":1}\n");
    // Finding nobody gives exit code 1 without a word on either output.
    QTest::addRow("nobody found") << QStringList{u"--seen"_s, u"nobody"_s} << 1 << QByteArray();
}

// The program's history, in the user's data folder, searched by the
// companion.
void TestCli::seen()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);

    // Inside the rig's temporary folder, so the history of whoever runs the tests is neither read
    // nor changed.
    const QString data = QFileInfo(rig->settingsFile()).absolutePath() + u"/data"_s;
    HistoryPlace place;
    place.filePath = data + u"/ravlo/history.sqlite"_s;
    {
        // The block ends before the program is started, so recorder and store are gone by then.
        // The recorder uses the store and is declared after it, hence destroyed first.
        HistoryStore store(place, u"cli-test"_s);
        QVERIFY(store.open());
        HistoryRecorder recorder(store);
        QVERIFY(recorder.recordTable(u"203.0.113.5:28960"_s,
                                     {{u"^2Ann"_s, u"111111"_s, u"192.0.2.10"_s}}, false, 1000));
        QVERIFY(recorder.recordTable(u"198.51.100.200:28960"_s,
                                     {{u"Anna"_s, u"111111"_s, u"192.0.2.11"_s}}, false, 2000));
        PenaltyRecord kick;
        kick.server = u"203.0.113.5:28960"_s;
        kick.at = 1100;
        // The same three values as in Ann's table row above; through them the penalty is counted
        // for her.
        kick.player = {u"^2Ann"_s, u"111111"_s, u"192.0.2.10"_s};
        kick.verdict = u"accepted"_s;
        kick.done = true;
        QVERIFY(recorder.recordPenalty(kick));
    }
    QProcessEnvironment extra;
    // QStandardPaths takes the user's data folder from this variable, which leads the program to
    // the file written above.
    extra.insert(u"XDG_DATA_HOME"_s, data);
    const CliRun result = run(arguments, {}, extra);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.out, out);
    QCOMPARE(result.exitCode, exitCode);
}

// The test itself opens no window, so it needs no display and runs on a plain QCoreApplication,
// which QProcess is content with.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
