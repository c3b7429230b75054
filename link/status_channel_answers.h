// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/rcon_answer.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>

class QTimer;

// Puts the answers to status-channel requests back together. The server
// answers in the order it was asked, splits a long answer between its print
// calls and marks no end, so each request that left takes the datagrams that
// come for it until none has come for a while. A datagram no request takes
// (a straggler, the answer to a free command) is left to the caller.
class StatusChannelAnswers : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(const RconAnswer&)>;

    enum class Shape {
        // Starts with the table's map line (or a refusal); ends with the
        // table's closing blank line or when quiet.
        Status,
        // Any text; ends when quiet.
        Any,
    };

    struct Wait {
        // For the first datagram, from when the request leaves.
        int firstMs;
        // After each datagram.
        int quietMs;
    };

    // A server that never stops sending is cut off after this much text.
    static constexpr qsizetype MaxAnswerChars = 1 << 20;

    explicit StatusChannelAnswers(QObject* parent = nullptr);
    ~StatusChannelAnswers() override;

    // A request has just left; done runs once with its answer unless
    // context is gone by then.
    void expect(Shape shape, Wait wait, QObject* context, Done done);

    // True when the datagram belongs to a request's answer.
    bool take(const QString& datagram);

    // Ends every answer still expected with Outcome::Cancelled.
    void cancelAll();

    // How the game's status table reads, for the answers from now on.
    void setLayout(const StatusLayout& statusLayout) { layout = statusLayout; }

private:
    struct Expected {
        Shape shape;
        Wait wait;
        QPointer<QObject> context;
        Done done;
        RconAnswer answer;
        bool started = false;
    };

    bool fits(const Expected& expected, QStringView text) const;
    void finishFront(RconAnswer::Outcome outcome);
    void startFrontWait();

    std::deque<Expected> expected;
    StatusLayout layout = FirstGameStatusLayout;
    QTimer* quiet;
};
