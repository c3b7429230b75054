// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/clock.h"

#include <QObject>

// A single-shot timer that waits on a Clock, so what it times runs on a
// test's time as well as on the machine's.
//
// A clock's wait cannot be called off, and the query queue restarts its
// timer for every datagram it sends: a wait per start would leave thousands
// of dead waits behind on a busy channel, and every wait the machine's clock
// keeps costs each turn of the event loop. So the timer keeps one wait on the
// clock: a restart to a later moment lets the wait already running wake first
// and then wait out the rest, and only a restart to an earlier moment asks the
// clock for a new wait.
class ClockTimer : public QObject {
    Q_OBJECT

public:
    // clock must outlive the timer.
    explicit ClockTimer(const Clock& clock, QObject* parent = nullptr);

    // Starts afresh: an earlier start that has not fired no longer counts.
    void start(int ms);
    void stop();
    bool isActive() const { return active; }

Q_SIGNALS:
    void timeout();

private:
    void waitUntilDue();
    void wake(quint64 wait);

    const Clock& clock;
    // When the latest start() is due.
    qint64 dueMs = 0;
    // When the wait the timer listens to wakes; the wake of an earlier wait
    // it gave up for a sooner one is told apart by its serial.
    qint64 wakeMs = 0;
    quint64 serial = 0;
    bool waiting = false;
    bool active = false;
};
