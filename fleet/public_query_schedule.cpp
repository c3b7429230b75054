// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/public_query_schedule.h"

#include "link/clock_timer.h"
#include "link/server_heartbeat.h"

#include <QList>

#include <algorithm>
#include <utility>

PublicQuerySchedule::PublicQuerySchedule(const Clock& scheduleClock, Ask askLink, QObject* parent)
    : QObject(parent)
    , clock(scheduleClock)
    , ask(std::move(askLink))
    , timer(new ClockTimer(scheduleClock, this))
    , period(ServerHeartbeat::IntervalMs)
{
    connect(timer, &ClockTimer::timeout, this, &PublicQuerySchedule::wake);
}

PublicQuerySchedule::~PublicQuerySchedule() = default;

void PublicQuerySchedule::setPeriodMs(int periodMs)
{
    const int wanted = std::max(periodMs, 1);
    if (wanted == period)
        return;
    period = wanted;
    spread();
}

void PublicQuerySchedule::spread()
{
    const qint64 now = clock.nowMs();
    // In the order of their turns, each its share of the period.
    const QList<ServerLink*> links = takeAll();
    const qint64 count = links.size();
    for (qint64 index = 0; index < count; ++index)
        place(*links[index], now + (index + 1) * period / count);
    waitForNext();
}

void PublicQuerySchedule::place(ServerLink& link, qint64 dueMs)
{
    turnOf.insert(&link, turns.emplace(dueMs, &link));
}

void PublicQuerySchedule::add(ServerLink& link)
{
    if (turnOf.contains(&link))
        return;
    place(link, clock.nowMs() + period);
    waitForNext();
}

void PublicQuerySchedule::remove(ServerLink& link)
{
    const auto found = turnOf.constFind(&link);
    if (found == turnOf.cend())
        return;
    turns.erase(*found);
    turnOf.erase(found);
}

void PublicQuerySchedule::postpone(ServerLink& link)
{
    if (!turnOf.contains(&link))
        return;
    remove(link);
    place(link, clock.nowMs() + period);
    waitForNext();
}

void PublicQuerySchedule::askAllNow()
{
    const qint64 now = clock.nowMs();
    for (ServerLink* link : takeAll())
        place(*link, now);
    waitForNext();
}

QList<ServerLink*> PublicQuerySchedule::takeAll()
{
    QList<ServerLink*> links;
    links.reserve(turnOf.size());
    for (const auto& [due, link] : turns)
        links.append(link);
    turns.clear();
    turnOf.clear();
    return links;
}

void PublicQuerySchedule::wake()
{
    const qint64 now = clock.nowMs();
    for (int asked = 0; asked < AsksPerTurn && !turns.empty(); ++asked) {
        const auto first = turns.begin();
        if (first->first > now + GatherMs)
            break;
        const qint64 due = first->first;
        ServerLink* link = first->second;
        turns.erase(first);
        // Its next turn is placed before it is asked: asking may postpone it.
        place(*link, std::max(due, now - GatherMs) + period);
        ask(*link);
    }
    waitForNext();
}

void PublicQuerySchedule::waitForNext()
{
    if (turns.empty()) {
        timer->stop();
        return;
    }
    timer->start(static_cast<int>(std::max<qint64>(turns.begin()->first - clock.nowMs(), 0)));
}
