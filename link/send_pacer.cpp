// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/send_pacer.h"

#include <algorithm>
#include <utility>

SendPacer::SendPacer(QObject* parent, const Clock& time)
    : QObject(parent)
    , clock(time)
    , nextSend(new ClockTimer(time, this))
{
    refilledAtMs = clock.nowMs();
    connect(nextSend, &ClockTimer::timeout, this, &SendPacer::sendWhileTokensLast);
}

SendPacer::~SendPacer() = default;

void SendPacer::setPacing(int newBurst, int newIntervalMs)
{
    newBurst = std::max(newBurst, 1);
    newIntervalMs = newIntervalMs > 0 ? newIntervalMs + JitterMarginMs : 0;
    if (newBurst == burst && newIntervalMs == intervalMs)
        return;
    burst = newBurst;
    intervalMs = newIntervalMs;
    tokens = burst;
    refilledAtMs = clock.nowMs();
    nextSend->stop();
    sendWhileTokensLast();
}

void SendPacer::enqueue(Send send, Priority priority)
{
    (priority == Priority::User ? userSends : backgroundSends).push_back(std::move(send));
    sendWhileTokensLast();
}

void SendPacer::clear()
{
    userSends.clear();
    backgroundSends.clear();
    nextSend->stop();
}

void SendPacer::refill()
{
    const qint64 now = clock.nowMs();
    const qint64 gained = (now - refilledAtMs) / intervalMs;
    tokens = static_cast<int>(std::min<qint64>(tokens + gained, burst));
    // A full bucket gains nothing by waiting; otherwise the part of an
    // interval already waited counts towards the next token.
    refilledAtMs = tokens == burst ? now : refilledAtMs + gained * intervalMs;
}

void SendPacer::sendWhileTokensLast()
{
    // A send may enqueue the next one; that one waits for this loop.
    if (sending)
        return;
    sending = true;
    while (waiting() > 0) {
        if (intervalMs > 0) {
            refill();
            if (tokens == 0)
                break;
        }
        std::deque<Send>& queue = userSends.empty() ? backgroundSends : userSends;
        const Send send = std::move(queue.front());
        queue.pop_front();
        if (send() && intervalMs > 0)
            --tokens;
    }
    sending = false;
    scheduleNextSend();
}

void SendPacer::scheduleNextSend()
{
    if (waiting() == 0 || intervalMs == 0 || nextSend->isActive())
        return;
    const qint64 untilNextToken = refilledAtMs + intervalMs - clock.nowMs();
    nextSend->start(static_cast<int>(std::max<qint64>(untilNextToken, 0)));
}
