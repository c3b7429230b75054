// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/clock_timer.h"

#include <algorithm>

ClockTimer::ClockTimer(const Clock& time, QObject* parent)
    : QObject(parent)
    , clock(time)
{}

void ClockTimer::start(int ms)
{
    active = true;
    dueMs = clock.nowMs() + std::max(ms, 0);
    // The wait already running wakes in time: it waits out the rest then.
    if (waiting && wakeMs <= dueMs)
        return;
    waitUntilDue();
}

void ClockTimer::stop()
{
    // The wait runs on and wakes to nothing, unless a start comes first.
    active = false;
}

void ClockTimer::waitUntilDue()
{
    const qint64 now = clock.nowMs();
    waiting = true;
    wakeMs = std::max(dueMs, now);
    clock.wakeAfter(static_cast<int>(wakeMs - now), this, [this, wait = ++serial] { wake(wait); });
}

void ClockTimer::wake(quint64 wait)
{
    if (wait != serial)
        return;
    waiting = false;
    if (!active)
        return;
    if (clock.nowMs() < dueMs) {
        waitUntilDue();
        return;
    }
    active = false;
    Q_EMIT timeout();
}
