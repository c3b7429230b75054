// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/server_heartbeat.h"

#include "link/server_session.h"

#include <QTimer>

ServerHeartbeat::ServerHeartbeat(ServerSession& serverSession, QObject* parent)
    : QObject(parent)
    , session(serverSession)
    , timer(new QTimer(this))
{
    timer->setInterval(IntervalMs);
    connect(timer, &QTimer::timeout, this, &ServerHeartbeat::ask);
}

void ServerHeartbeat::start()
{
    ++round;
    misses = 0;
    timer->start();
}

void ServerHeartbeat::stop()
{
    ++round;
    misses = 0;
    timer->stop();
}

void ServerHeartbeat::setIntervalMs(int intervalMs)
{
    timer->setInterval(intervalMs);
}

void ServerHeartbeat::ask()
{
    const QTime askedAt = QTime::currentTime();
    // Sent again while unanswered, at the pace of the user's own requests
    // and behind them; it needs no password.
    session.requestPublicStatus(
        this,
        [this, askedAt, asked = round](const std::optional<PublicStatus>& answer) {
            if (asked != round)
                return;
            if (answer) {
                heard();
                return;
            }
            if (misses++ == 0)
                firstMissAt = askedAt;
            if (misses == MissesBeforeSilent)
                Q_EMIT silent(firstMissAt);
        },
        SendPacer::Priority::Background);
}

void ServerHeartbeat::answeredElsewhere()
{
    if (!timer->isActive())
        return;
    timer->start();
    heard();
}

void ServerHeartbeat::heard()
{
    const bool wasSilent = isSilent();
    misses = 0;
    if (wasSilent)
        Q_EMIT answeredAgain();
}
