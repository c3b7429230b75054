// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/clock.h"

#include <QObject>

// A single-shot timer that waits on a Clock, so what it times runs on a
// test's time as well as on the machine's.
class ClockTimer : public QObject {
    Q_OBJECT

public:
    // clock must outlive the timer.
    explicit ClockTimer(const Clock& clock, QObject* parent = nullptr);

    // Starts afresh: a wait still running is forgotten.
    void start(int ms);
    void stop();
    bool isActive() const { return active; }

Q_SIGNALS:
    void timeout();

private:
    const Clock& clock;
    // Tells the wake of the latest start() from those of earlier ones.
    quint64 serial = 0;
    bool active = false;
};
