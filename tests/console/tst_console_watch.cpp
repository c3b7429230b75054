// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/console/console_rig.h"
#include "watch/ping_watch_schedule.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTreeWidget>

using namespace std::chrono_literals;

class TestConsoleWatch : public QObject {
    Q_OBJECT

private slots:
    // The console keeps a lasting action log: never the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void buttonsOpenTheirWindowsAndSayWhileOn_data();
    void buttonsOpenTheirWindowsAndSayWhileOn();
    void pingKickGoesToTheActionLogAndNothingElseChanges();
};

void TestConsoleWatch::buttonsOpenTheirWindowsAndSayWhileOn_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("onSwitch");
    QTest::addColumn<QString>("idle");
    QTest::addColumn<QString>("running");

    QTest::addRow("messages") << u"cmdMessages"_s << u"frmMessages"_s << u"chkMessagesOn"_s
                              << u"Messages…"_s << u"Messages: on"_s;
    QTest::addRow("ping watch") << u"cmdPingWatch"_s << u"frmPingWatch"_s << u"chkPingWatchOn"_s
                                << u"Ping watch…"_s << u"Ping watch: on"_s;
}

void TestConsoleWatch::buttonsOpenTheirWindowsAndSayWhileOn()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, onSwitch);
    QFETCH(QString, idle);
    QFETCH(QString, running);

    ConsoleRig rig;
    QVERIFY(rig.start());
    rig.console->show();
    auto* opener = rig.control<QPushButton>(button);
    QCOMPARE(opener->text(), idle);

    opener->click();
    auto* settings = rig.control<QWidget>(window);
    QVERIFY(QTest::qWaitForWindowExposed(settings));
    QVERIFY(rig.console->isVisible());
    rig.control<QCheckBox>(onSwitch)->click();
    QCOMPARE(opener->text(), running);
    rig.control<QCheckBox>(onSwitch)->click();
    QCOMPARE(opener->text(), idle);

    // Put away and opened again: the same window, as it was left.
    settings->hide();
    opener->click();
    QCOMPARE(rig.control<QWidget>(window), settings);
    QVERIFY(settings->isVisible());
}

void TestConsoleWatch::pingKickGoesToTheActionLogAndNothingElseChanges()
{
    ConsoleRig rig;
    rig.emulator.setPlayers({
        {0, 12, u"48"_s, u"1"_s, u"Big Bob"_s, 0, u"198.51.100.23:28960"_s, 31337, 25000},
        {2, 7, u"400"_s, u"2"_s, u"^1Sniper ^7Wolf"_s, 50, u"203.0.113.40:28960"_s, 6597, 5000},
    });
    QVERIFY(rig.start());
    // Ten seconds between checks become 100 ms.
    rig.console->findChild<PingWatchSchedule*>()->setSecondLength(10ms);
    rig.control<QSpinBox>(u"spnChecks"_s)->setValue(1);

    rig.control<QCheckBox>(u"chkPingWatchOn"_s)->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        rig.control<QPlainTextEdit>(u"txtLog"_s)->toPlainText().contains(u"] Ping kick: "_s),
        ConsoleRig::ReplyTimeoutMs);
    rig.control<QCheckBox>(u"chkPingWatchOn"_s)->click();

    const QStringList log = rig.control<QPlainTextEdit>(u"txtLog"_s)->toPlainText().split(u"\n"_s);
    QVERIFY2(log.constLast().endsWith(u"] Ping kick: Sniper Wolf"_s), qPrintable(log.constLast()));
    QVERIFY(rig.control<QPlainTextEdit>(u"txtResult"_s)->toPlainText().isEmpty());
    QCOMPARE(rig.control<QTreeWidget>(u"lstvServer"_s)->topLevelItemCount(), 0);
    QCOMPARE(rig.emulator.players().size(), 1);
}

QTEST_MAIN(TestConsoleWatch)
#include "tst_console_watch.moc"
