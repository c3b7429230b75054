// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/clock_timer.h"

#include <QObject>

#include <deque>
#include <functional>
#include <iterator>

// Spaces the datagrams sent to one game server. Servers of this family
// silently drop remote-console requests that follow each other too closely,
// so every send waits here for its turn: a bucket of `burst` tokens, one
// taken per datagram and one given back every `intervalMs`. Nothing blocks:
// a send that has to wait runs later from a timer.
class SendPacer : public QObject {
    Q_OBJECT

public:
    // Requests the user caused go before background ones; within a priority
    // the order of enqueue() is kept.
    enum class Priority { User, Background };

    // Sends one datagram; false when there turned out to be nothing to send
    // (the request was answered or cancelled meanwhile), which costs no token.
    using Send = std::function<bool()>;

    static constexpr int StockBurst = 1;
    static constexpr int StockIntervalMs = 500;
    // Added to every interval: network jitter and a server busy with its
    // frame can make two datagrams sent exactly an interval apart be handled
    // closer together; 10 ms proved too little on a loaded machine.
    static constexpr int JitterMarginMs = 40;

    // The bucket counts and waits on clock, which must outlive the pacer.
    explicit SendPacer(QObject* parent = nullptr, const Clock& clock = Clock::system());
    ~SendPacer() override;

    // intervalMs 0 sends everything at once. A changed pacing starts with a
    // full bucket; the same pacing again keeps the bucket as it is, since the
    // server still remembers the last request.
    void setPacing(int burst, int intervalMs);

    // Runs send when its datagram may leave: at once when a token is free and
    // nothing waits before it, otherwise later.
    void enqueue(Send send, Priority priority = Priority::User);

    // Drops every send still waiting, as when the server is changed.
    void clear();

    qsizetype waiting() const { return std::ssize(userSends) + std::ssize(backgroundSends); }

private:
    void refill();
    void sendWhileTokensLast();
    void scheduleNextSend();

    std::deque<Send> userSends;
    std::deque<Send> backgroundSends;
    int burst = StockBurst;
    // With the margin; 0 when everything goes at once.
    int intervalMs = StockIntervalMs + JitterMarginMs;
    int tokens = StockBurst;
    const Clock& clock;
    // When the last token was given back, or the bucket last found full.
    qint64 refilledAtMs = 0;
    ClockTimer* nextSend;
    bool sending = false;
};
