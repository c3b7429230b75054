// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/clock_timer.h"

ClockTimer::ClockTimer(const Clock& time, QObject* parent)
    : QObject(parent)
    , clock(time)
{}

void ClockTimer::start(int ms)
{
    active = true;
    clock.wakeAfter(ms, this, [this, started = ++serial] {
        if (started != serial)
            return;
        active = false;
        Q_EMIT timeout();
    });
}

void ClockTimer::stop()
{
    active = false;
    ++serial;
}
