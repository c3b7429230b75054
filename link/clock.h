// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Where the link reads the time. The pacer and the channels' reading budget
// count milliseconds through it, so tests can run them on a time of their
// own instead of waiting.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since some fixed point; never goes back.
    virtual qint64 nowMs() const = 0;

    // The machine's steady clock.
    static const Clock& system();
};
