// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/clock.h"

#include <QElapsedTimer>
#include <QTimer>

#include <utility>

namespace {

class SteadyClock : public Clock {
public:
    SteadyClock() { started.start(); }
    qint64 nowMs() const override { return started.elapsed(); }
    void wakeAfter(int ms, QObject* context, std::function<void()> wake) const override
    {
        QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(wake));
    }

private:
    QElapsedTimer started;
};

} // namespace

const Clock& Clock::system()
{
    static const SteadyClock clock;
    return clock;
}
