// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

// A timer that ticks every 20 ms while it lives and notes the longest time
// between two ticks: how long the event loop was kept from turning.
class LoopTicker {
public:
    static constexpr int TickMs = 20;

    LoopTicker()
    {
        ticker.setInterval(TickMs);
        QObject::connect(&ticker, &QTimer::timeout, &ticker,
                         [this] { longestGap = std::max(longestGap, sinceTick.restart()); });
        sinceTick.start();
        ticker.start();
    }

    qint64 longestGapMs() const { return std::max(longestGap, sinceTick.elapsed()); }

private:
    QTimer ticker;
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
};
