// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/clock.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <map>

class ClockTimer;
class ServerLink;

// When each server is asked for its public status: every link once a
// period, the links spread over it, so that hundreds of servers are asked a
// few at a time from one timer instead of each waking on its own.
class PublicQuerySchedule : public QObject {
    Q_OBJECT

public:
    using Ask = std::function<void(ServerLink& link)>;

    // Links due within this much of each other are asked at one wake.
    static constexpr int GatherMs = 250;
    // At most this many are asked at one turn of the event loop.
    static constexpr int AsksPerTurn = 64;

    PublicQuerySchedule(const Clock& clock, Ask ask, QObject* parent = nullptr);
    ~PublicQuerySchedule() override;

    int periodMs() const { return period; }
    // The links' turns are spread over the new period from now on.
    void setPeriodMs(int periodMs);

    // Its first turn comes a period from now.
    void add(ServerLink& link);
    // The links' turns, in their order, spread evenly over the next period.
    void spread();
    void remove(ServerLink& link);
    // It was just asked otherwise: its next turn, if it has turns, is a
    // whole period from now.
    void postpone(ServerLink& link);
    // Every link's turn is now.
    void askAllNow();

private:
    using Turns = std::multimap<qint64, ServerLink*>;

    void place(ServerLink& link, qint64 dueMs);
    // Every link, in the order of its turn; none has a turn after.
    QList<ServerLink*> takeAll();
    void wake();
    void waitForNext();

    const Clock& clock;
    Ask ask;
    ClockTimer* timer;
    int period;
    Turns turns;
    QHash<ServerLink*, Turns::iterator> turnOf;
};
