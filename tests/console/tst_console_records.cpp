// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/action_log_file.h"
#include "tests/console/console_rig.h"
#include "tests/support/warning_free_test.h"
#include "ui/console/command_history.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>

namespace {

QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// What the server does with a kick. A late empty answer is a typed
// command's, arriving while the kick waits; the kick itself is lost. A
// player gone has left since the table was filled.
enum class Fault {
    None,
    WrongPassword,
    UnknownCommand,
    Silent,
    LateAnswers,
    LateEmptyAnswer,
    PlayerGone
};

} // namespace

Q_DECLARE_METATYPE(Fault)

// What the console keeps on disk: the commands typed and the removals made.
class TestConsoleRecords : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // A folder of this run's own: the same tests of another checkout may
        // run beside it.
        QCoreApplication::setApplicationName(QCoreApplication::applicationName() + u'-' +
                                             QString::number(QCoreApplication::applicationPid()));
    }
    void cleanupTestCase()
    {
        QDir(QFileInfo(ActionLogFile::standardPath()).absolutePath()).removeRecursively();
    }

    void init()
    {
        WarningFreeTest::init();
        QFile::remove(ActionLogFile::standardPath());
        QFile::remove(CommandHistory::standardPath());
        rig = std::make_unique<ConsoleRig>(ConsoleRig::Time::Manual);
        QVERIFY(rig->start());
    }

    void cleanup() { rig.reset(); }

    void eachRemovalIsKeptWithTheServer_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("entryText");
        QTest::addRow("kick") << 0 << u"] Admin kick: "_s;
        QTest::addRow("ban") << 2 << u"] Admin ban: "_s;
        QTest::addRow("temporary ban") << 3 << u"] Admin temp_ban: "_s;
    }

    void eachRemovalIsKeptWithTheServer()
    {
        QFETCH(int, button);
        QFETCH(QString, entryText);
        selectPlayer(u"Sniper"_s);

        rig->control<QButtonGroup>(u"cmdUserCommand"_s)->button(button)->click();

        CLOCK_TRY_COMPARE(*rig, linesOf(ActionLogFile::standardPath()).size(), 1, 5000);
        const QStringList field =
            rig->control<QPlainTextEdit>(u"txtLog"_s)->toPlainText().split(u'\n');
        QVERIFY2(field.last().endsWith(entryText + u"Sniper"_s + rig->logSuffix()),
                 qPrintable(field.last()));
        // The same line in both, naming the server.
        QCOMPARE(linesOf(ActionLogFile::standardPath()), QStringList{field.last()});
    }

    void aNameWithALineFeedAndDeleteIsOneLine()
    {
        selectPlayer(u"Red\nBaron\x7f"_s);

        rig->control<QButtonGroup>(u"cmdUserCommand"_s)->button(0)->click();

        CLOCK_TRY_COMPARE(*rig, linesOf(ActionLogFile::standardPath()).size(), 1, 5000);
        const QString field = rig->control<QPlainTextEdit>(u"txtLog"_s)->toPlainText();
        QVERIFY2(field.endsWith(u"] Admin kick: Red Baron"_s + rig->logSuffix()),
                 qPrintable(field));
        QCOMPARE(linesOf(ActionLogFile::standardPath()), QStringList{field.split(u'\n').last()});
    }

    void onlyAnAcceptedKickIsKept_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("reason");
        QTest::addRow("accepted") << Fault::None << true << QString();
        QTest::addRow("refused") << Fault::WrongPassword << false
                                 << u"clientkick: the server refused the password"_s;
        QTest::addRow("unknown to the server")
            << Fault::UnknownCommand << false
            << u"clientkick: this server does not know that command"_s;
        QTest::addRow("unanswered")
            << Fault::Silent << false << u"clientkick: the server did not answer"_s;
        QTest::addRow("answers late") << Fault::LateAnswers << true << QString();
        QTest::addRow("late empty answer")
            << Fault::LateEmptyAnswer << false << u"clientkick: the server did not answer"_s;
        QTest::addRow("player gone meanwhile")
            << Fault::PlayerGone << false
            << u"clientkick: that player is no longer on the server"_s;
    }

    void onlyAnAcceptedKickIsKept()
    {
        QFETCH(Fault, fault);
        QFETCH(bool, accepted);
        QFETCH(QString, reason);
        selectPlayer(u"Sniper"_s);
        auto* table = rig->control<QTreeWidget>(u"lstvServer"_s);
        auto* output = rig->control<QPlainTextEdit>(u"txtResult"_s);
        auto* log = rig->control<QPlainTextEdit>(u"txtLog"_s);
        const QString logBefore = log->toPlainText();
        GameServerEmulator& server = rig->emulator;
        server.setPassword(fault == Fault::WrongPassword ? u"changed"_s : u"s3cret"_s);
        if (fault == Fault::UnknownCommand)
            server.removeCommand(u"clientkick"_s);
        server.setSilent(fault == Fault::Silent);
        const bool late = fault == Fault::LateAnswers || fault == Fault::LateEmptyAnswer;
        server.setAnswerDelayMs(late ? 700 : 0);
        if (fault == Fault::PlayerGone)
            server.setPlayers({});
        if (fault == Fault::LateEmptyAnswer) {
            auto* field = rig->control<QLineEdit>(u"txtSend"_s);
            field->setText(u"scr_killcam 0"_s);
            rig->control<QPushButton>(u"cmdSend"_s)->click();
            CLOCK_TRY_VERIFY(*rig, rig->receivedBytes().contains(rconPacket("scr_killcam 0")),
                             ConsoleRig::ReplyTimeoutMs);
            server.setDropFirst(1);
        }

        rig->control<QButtonGroup>(u"cmdUserCommand"_s)->button(0)->click();

        if (accepted) {
            // The log's line, then a fresh list without the player.
            CLOCK_TRY_COMPARE(*rig, linesOf(ActionLogFile::standardPath()).size(), 1,
                              2 * ConsoleRig::ReplyTimeoutMs);
            QVERIFY2(log->toPlainText().endsWith(u"] Admin kick: Sniper"_s + rig->logSuffix()),
                     qPrintable(log->toPlainText()));
            CLOCK_TRY_COMPARE(*rig, table->topLevelItemCount(), 0, 2 * ConsoleRig::ReplyTimeoutMs);
            QVERIFY(server.players().isEmpty());
            QVERIFY(!output->toPlainText().contains(u"clientkick"_s));
        } else {
            CLOCK_TRY_VERIFY(*rig, output->toPlainText().contains(reason),
                             2 * ConsoleRig::ReplyTimeoutMs);
            QCOMPARE(output->toPlainText().count(u"clientkick: "_s), 1);
            QCOMPARE(log->toPlainText(), logBefore);
            QVERIFY(!QFile::exists(ActionLogFile::standardPath()));
            QCOMPARE(table->topLevelItemCount(), 1);
            QCOMPARE(server.players().size(), fault == Fault::PlayerGone ? 0 : 1);
        }
    }

    void otherActionsKeepNothing()
    {
        selectPlayer(u"Sniper"_s);

        for (int button : {1, 4, 5})
            rig->control<QButtonGroup>(u"cmdUserCommand"_s)->button(button)->click();

        QVERIFY(!QFile::exists(ActionLogFile::standardPath()));
    }

    void sentCommandsAreRecalledButNotThePassword()
    {
        auto* field = rig->control<QLineEdit>(u"txtSend"_s);
        for (const QString& command : {u"status"_s, u"rcon_password s3cret"_s, u"hello all"_s}) {
            field->setText(command);
            if (command == u"hello all"_s)
                QTest::keyClick(field, Qt::Key_Return);
            else
                rig->control<QPushButton>(u"cmdSend"_s)->click();
        }
        field->clear();

        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(field->text(), u"hello all"_s);
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(field->text(), u"status"_s);
        QCOMPARE(linesOf(CommandHistory::standardPath()),
                 QStringList({u"status"_s, u"hello all"_s}));
    }

private:
    void selectPlayer(const QString& name)
    {
        GameServerEmulator::Player player;
        player.clientNum = 3;
        player.score = 30;
        player.ping = u"43"_s;
        player.guid = u"465030"_s;
        player.name = name;
        player.address = u"198.51.100.7:28961"_s;
        player.qport = 6597;
        rig->emulator.setPlayers({player});
        rig->control<QPushButton>(u"cmdPlayers"_s)->click();
        auto* table = rig->control<QTreeWidget>(u"lstvServer"_s);
        CLOCK_TRY_COMPARE(*rig, table->topLevelItemCount(), 1, ConsoleRig::ReplyTimeoutMs);
        table->setCurrentItem(table->topLevelItem(0));
    }

    std::unique_ptr<ConsoleRig> rig;
};

QTEST_MAIN(TestConsoleRecords)
#include "tst_console_records.moc"
