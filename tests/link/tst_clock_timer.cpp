// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/clock_timer.h"
#include "tests/support/manual_clock.h"
#include "tests/support/warning_free_test.h"

#include <QTest>

namespace {

// Longer than any row below runs.
constexpr qint64 SettleMs = 60000;
constexpr int Stop = -1;

} // namespace

// The timer fires once per start, at the latest start's moment, also when it
// keeps an earlier wait running for it.
class TestClockTimer : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void firesOnceAtTheLatestStart_data();
    void firesOnceAtTheLatestStart();
};

void TestClockTimer::firesOnceAtTheLatestStart_data()
{
    // At each moment of atMs, the timer is started for that many ms, or stopped.
    QTest::addColumn<QList<int>>("atMs");
    QTest::addColumn<QList<int>>("startMs");
    QTest::addColumn<QList<qint64>>("firedAtMs");

    QTest::addRow("one start") << QList<int>{0} << QList<int>{500} << QList<qint64>{500};
    QTest::addRow("restarted for a later moment")
        << QList<int>{0, 100, 350} << QList<int>{500, 500, 500} << QList<qint64>{850};
    QTest::addRow("restarted for a sooner moment")
        << QList<int>{0, 50} << QList<int>{500, 100} << QList<qint64>{150};
    QTest::addRow("sooner, then later again")
        << QList<int>{0, 50, 100} << QList<int>{500, 10, 500} << QList<qint64>{60, 600};
    QTest::addRow("started again after firing")
        << QList<int>{0, 700} << QList<int>{500, 500} << QList<qint64>{500, 1200};
    QTest::addRow("at once") << QList<int>{10} << QList<int>{0} << QList<qint64>{10};
    QTest::addRow("stopped") << QList<int>{0, 200} << QList<int>{500, Stop} << QList<qint64>{};
    QTest::addRow("stopped, then started before the old wait is due")
        << QList<int>{0, 200, 300} << QList<int>{500, Stop, 400} << QList<qint64>{700};
    QTest::addRow("stopped, then started for a moment before the old wait's")
        << QList<int>{0, 200, 300} << QList<int>{500, Stop, 100} << QList<qint64>{400};
}

void TestClockTimer::firesOnceAtTheLatestStart()
{
    QFETCH(QList<int>, atMs);
    QFETCH(QList<int>, startMs);
    QFETCH(QList<qint64>, firedAtMs);
    ManualClock clock;
    ClockTimer timer(clock);
    QList<qint64> fired;
    connect(&timer, &ClockTimer::timeout, this, [&] {
        QVERIFY(!timer.isActive());
        fired.append(clock.nowMs());
    });

    for (qsizetype step = 0; step < atMs.size(); ++step) {
        clock.advance(atMs[step] - clock.nowMs());
        if (startMs[step] == Stop)
            timer.stop();
        else
            timer.start(startMs[step]);
        QCOMPARE(timer.isActive(), startMs[step] != Stop);
    }
    clock.advance(SettleMs);
    QCOMPARE(fired, firedAtMs);
    QVERIFY(!timer.isActive());
}

QTEST_GUILESS_MAIN(TestClockTimer)
#include "tst_clock_timer.moc"
