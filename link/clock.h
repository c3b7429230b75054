// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <functional>

class QObject;

// Where the link reads the time and waits. The pacer, the query queue's
// re-sends and the channels' reading budget count milliseconds through it, so
// tests can run them on a time of their own instead of waiting.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since some fixed point; never goes back.
    virtual qint64 nowMs() const = 0;

    // Runs wake once, ms from now, unless context is gone by then. Nothing
    // calls it off: ClockTimer tells a stale wake from its own.
    virtual void wakeAfter(int ms, QObject* context, std::function<void()> wake) const = 0;

    // The machine's steady clock and Qt's precise timers.
    static const Clock& system();
};
