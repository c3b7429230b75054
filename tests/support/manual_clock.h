// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/clock.h"

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// Time that moves only when a test moves it: the waits of whatever runs on
// it wake in their order as advance() passes their moment.
class ManualClock : public Clock {
public:
    qint64 nowMs() const override { return now; }

    void wakeAfter(int ms, QObject* context, std::function<void()> wake) const override
    {
        wakes.push_back({now + std::max(ms, 0), ++lastOrder, context, std::move(wake)});
    }

    // Wakes set while advancing wake in the same pass when they fall due.
    void advance(qint64 ms)
    {
        const qint64 until = now + ms;
        for (;;) {
            const auto next = std::ranges::min_element(wakes, [](const Wake& a, const Wake& b) {
                return std::pair(a.dueMs, a.order) < std::pair(b.dueMs, b.order);
            });
            if (next == wakes.end() || next->dueMs > until)
                break;
            const Wake due = std::move(*next);
            wakes.erase(next);
            now = due.dueMs;
            if (due.context)
                due.wake();
        }
        now = until;
    }

private:
    struct Wake {
        qint64 dueMs;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> wake;
    };

    qint64 now = 0;
    mutable quint64 lastOrder = 0;
    mutable std::vector<Wake> wakes;
};
