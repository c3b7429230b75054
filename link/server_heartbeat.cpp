// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/server_heartbeat.h"

#include <utility>

void ServerHeartbeat::heard(qint64 roundTripMs)
{
    const bool wasSilent = std::exchange(silentNow, false);
    misses = 0;
    latestRoundTripMs = roundTripMs;
    lastAnswer = QDateTime::currentDateTime();
    if (wasSilent)
        Q_EMIT answeredAgain();
}

void ServerHeartbeat::missed(QTime askedAt)
{
    latestRoundTripMs = -1;
    if (misses++ == 0)
        firstMissAt = askedAt;
    if (silentNow || misses < (lastAnswer.isValid() ? MissesBeforeSilent : 1))
        return;
    silentNow = true;
    // One that never answered this run did not stop answering.
    if (lastAnswer.isValid())
        Q_EMIT silent(firstMissAt);
}

ServerHeartbeat::Liveness ServerHeartbeat::liveness() const
{
    if (isSilent())
        return Liveness::Silent;
    return lastAnswer.isValid() ? Liveness::Answering : Liveness::NotAskedYet;
}
