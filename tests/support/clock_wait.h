// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/manual_clock.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>

// Turns the event loop until done() holds, for at most timeoutMs of the
// clock's time; false when it never did. The clock moves stepMs after every
// turn, and each turn takes a real millisecond: a datagram sent at one
// moment reaches its server, and the answer its session, before the time
// moves on, and the timers that count real time still run.
inline bool waitOnClock(ManualClock& clock, const std::function<bool()>& done, int timeoutMs,
                        int stepMs)
{
    for (int waitedMs = 0;; waitedMs += stepMs) {
        QCoreApplication::processEvents();
        QTest::qWait(1);
        if (done())
            return true;
        if (waitedMs >= timeoutMs)
            return false;
        clock.advance(stepMs);
    }
}

// QTRY_VERIFY_WITH_TIMEOUT and QTRY_COMPARE_WITH_TIMEOUT on the time of a
// rig or fixture whose waitFor(done, timeoutMs) waits on a clock of its own.
#define CLOCK_TRY_VERIFY(waiter, expression, timeoutMs)                                            \
    QVERIFY2((waiter).waitFor([&] { return bool(expression); }, (timeoutMs)), #expression)
#define CLOCK_TRY_COMPARE(waiter, actual, expected, timeoutMs)                                     \
    do {                                                                                           \
        (waiter).waitFor([&] { return (actual) == (expected); }, (timeoutMs));                     \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
