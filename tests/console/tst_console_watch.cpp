// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/console/console_rig.h"
#include "tests/support/warning_free_test.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTreeWidget>

#include <algorithm>

using namespace std::chrono_literals;

class TestConsoleWatch : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    // The console keeps a lasting action log: never the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void buttonsAskForTheirWindowsAndSayWhileOn_data();
    void buttonsAskForTheirWindowsAndSayWhileOn();
    void pingKickIsLoggedAndTheTableRefreshed();
    void whatCameBeforeTheWindowIsInIt();
    void firstActOfAWatchStartedUnseenIsLogged_data();
    void firstActOfAWatchStartedUnseenIsLogged();
};

void TestConsoleWatch::buttonsAskForTheirWindowsAndSayWhileOn_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("messages");
    QTest::addColumn<QString>("idle");
    QTest::addColumn<QString>("running");

    QTest::addRow("messages") << u"cmdMessages"_s << true << u"Messages…"_s << u"Messages: on"_s;
    QTest::addRow("ping watch") << u"cmdPingWatch"_s << false << u"Ping watch…"_s
                                << u"Ping watch: on"_s;
}

void TestConsoleWatch::buttonsAskForTheirWindowsAndSayWhileOn()
{
    QFETCH(QString, button);
    QFETCH(bool, messages);
    QFETCH(QString, idle);
    QFETCH(QString, running);

    ConsoleRig rig;
    QVERIFY(rig.start());
    rig.console->show();
    auto* opener = rig.control<QPushButton>(button);
    QCOMPARE(opener->text(), idle);
    QSignalSpy wanted(rig.console.get(), messages ? &ConsoleWindow::messagesWindowWanted
                                                  : &ConsoleWindow::pingWatchWindowWanted);

    opener->click();
    QCOMPARE(wanted.count(), 1);
    const auto switchTo = [&](bool on) {
        if (messages) {
            rig.watch->setMessageSettings({on, 120, false});
            return;
        }
        PingWatchSettings settings = rig.watch->pingWatchSettings();
        settings.on = on;
        rig.watch->setPingWatchSettings(settings);
    };
    switchTo(true);
    QCOMPARE(opener->text(), running);
    switchTo(false);
    QCOMPARE(opener->text(), idle);
}

void TestConsoleWatch::pingKickIsLoggedAndTheTableRefreshed()
{
    ConsoleRig rig;
    rig.emulator.setPlayers({
        {0, 12, u"48"_s, u"1"_s, u"Big Bob"_s, 0, u"198.51.100.23:28960"_s, 31337, 25000},
        {2, 7, u"400"_s, u"2"_s, u"^1Sniper ^7Wolf"_s, 50, u"203.0.113.40:28960"_s, 6597, 5000},
    });
    QVERIFY(rig.start());
    auto* table = rig.control<QTreeWidget>(u"lstvServer"_s);
    rig.control<QPushButton>(u"cmdPlayers"_s)->click();
    QTRY_COMPARE_WITH_TIMEOUT(table->topLevelItemCount(), 2, ConsoleRig::ReplyTimeoutMs);
    rig.watchPingsQuickly();
    QTRY_VERIFY_WITH_TIMEOUT(
        rig.control<QPlainTextEdit>(u"txtLog"_s)->toPlainText().contains(u"] Ping kick: "_s),
        ConsoleRig::ReplyTimeoutMs);
    rig.watch->setPingWatchSettings({});

    const QStringList log = rig.control<QPlainTextEdit>(u"txtLog"_s)->toPlainText().split(u"\n"_s);
    QVERIFY2(log.constLast().endsWith(u"] Ping kick: Sniper Wolf"_s + rig.logSuffix()),
             qPrintable(log.constLast()));
    QCOMPARE(rig.emulator.players().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(table->topLevelItemCount(), 1, 2 * ConsoleRig::ReplyTimeoutMs);
    QCOMPARE(table->topLevelItem(0)->text(0), u"Big Bob"_s);
    // The user's output is left alone.
    QVERIFY(rig.control<QPlainTextEdit>(u"txtResult"_s)->toPlainText().isEmpty());
}

void TestConsoleWatch::whatCameBeforeTheWindowIsInIt()
{
    ConsoleRig rig;
    rig.emulator.setPlayers({
        {0, 12, u"48"_s, u"1"_s, u"Big Bob"_s, 0, u"198.51.100.23:28960"_s, 31337, 25000},
        {2, 7, u"400"_s, u"2"_s, u"Sniper Wolf"_s, 50, u"203.0.113.40:28960"_s, 6597, 5000},
    });
    QFile::remove(ActionLogFile::standardPath());
    QVERIFY(rig.start(ConsoleRig::Window::Later));
    // The ping watch's first warning and its kick, the server's answer to a command and a note
    // of the program's, all before the window is built.
    rig.watchPingsQuickly();
    const auto logged = [] {
        QFile file(ActionLogFile::standardPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(logged().contains("] Ping kick: "), 2 * ConsoleRig::ReplyTimeoutMs);
    rig.watch->setPingWatchSettings({});
    QSignalSpy answered(rig.session, &ServerSession::statusReply);
    rig.session->command(u"status"_s);
    QVERIFY(answered.wait(ConsoleRig::ReplyTimeoutMs));
    rig.record->showNote(u"A note of the program's"_s);

    rig.buildWindow();
    const QString output = rig.control<QPlainTextEdit>(u"txtResult"_s)->toPlainText();
    QVERIFY2(output.contains(u"map: mp_harbor"_s) && output.contains(u"A note of the program's"_s),
             qPrintable(output));
    const QString log = rig.control<QPlainTextEdit>(u"txtLog"_s)->toPlainText();
    QVERIFY2(log.contains(u"] Ping warning: Sniper Wolf"_s + rig.logSuffix()) &&
                 log.endsWith(u"] Ping kick: Sniper Wolf"_s + rig.logSuffix()),
             qPrintable(log));
    // And what comes after.
    rig.record->showNote(u"A later note"_s);
    QVERIFY(rig.control<QPlainTextEdit>(u"txtResult"_s)->toPlainText().contains(u"A later note"_s));
}

void TestConsoleWatch::firstActOfAWatchStartedUnseenIsLogged_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("seen");
    QTest::addColumn<QByteArray>("act");
    QTest::addColumn<QStringList>("logged");

    const QByteArray messagesOn("[Messages]\r\nOn=1\r\nInterval=30\r\n");
    QTest::addRow("messages at start-up") << messagesOn << false << QByteArray("say Welcome")
                                          << QStringList{u"] Messages said: Welcome"_s};
    QTest::addRow("ping watch at start-up")
        << QByteArray("[PingWatch]\r\nOn=1\r\nInterval=10\r\nChecks=5\r\n") << false
        << QByteArray("say ") << QStringList{u"] Ping warning: Sniper Wolf"_s};
    QTest::addRow("messages started with the console on screen")
        << QByteArray() << true << QByteArray("say Welcome") << QStringList{};
}

void TestConsoleWatch::firstActOfAWatchStartedUnseenIsLogged()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, seen);
    QFETCH(QByteArray, act);
    QFETCH(QStringList, logged);

    ConsoleRig rig;
    rig.emulator.setPlayers(
        {{2, 7, u"400"_s, u"2"_s, u"Sniper Wolf"_s, 50, u"203.0.113.40:28960"_s, 6597, 5000}});
    QFile file(rig.folder.filePath(u"ravlo.ini"_s));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size());
    file.close();
    QFile phrases(rig.folder.filePath(u"phrases.txt"_s));
    QVERIFY(phrases.open(QIODevice::WriteOnly) && phrases.write("Welcome\n") == 8);
    phrases.close();
    QVERIFY(rig.start());
    if (seen) {
        rig.console->show();
        rig.watch->setMessageSettings({true, 30, false});
    }
    rig.watch->setSecondLength(1ms);

    // Three acts: only the first may be logged.
    const auto acts = [&] {
        const QList<QByteArray> received = rig.receivedBytes();
        return std::count_if(received.begin(), received.end(), [&](const QByteArray& bytes) {
            return bytes.startsWith(rconPacket(act));
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(acts() >= 3, ConsoleRig::ReplyTimeoutMs);
    rig.watch->setMessageSettings({});
    rig.watch->setPingWatchSettings({});

    // Each entry without its time stamp.
    QStringList entries;
    for (const QString& line :
         rig.control<QPlainTextEdit>(u"txtLog"_s)->toPlainText().split(u'\n')) {
        if (line.startsWith(u'['))
            entries.append(line.sliced(line.indexOf(u']')).trimmed());
    }
    for (QString& entry : logged)
        entry += rig.logSuffix();
    QCOMPARE(entries, logged);
}

QTEST_MAIN(TestConsoleWatch)
#include "tst_console_watch.moc"
