// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/clock.h"

#include <QElapsedTimer>

namespace {

class SteadyClock : public Clock {
public:
    SteadyClock() { started.start(); }
    qint64 nowMs() const override { return started.elapsed(); }

private:
    QElapsedTimer started;
};

} // namespace

const Clock& Clock::system()
{
    static const SteadyClock clock;
    return clock;
}
