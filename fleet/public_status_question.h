// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/clock.h"
#include "link/public_status.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class ClockTimer;
class PublicQuerySocket;

// One server's public status question, asked through the fleet's shared
// socket: its host looked up without blocking, the question sent again
// while unanswered, and only its own server's answer taken.
class PublicStatusQuestion : public QObject {
    Q_OBJECT

public:
    // Sends one datagram when it may leave; false when there turned out to
    // be nothing to send. See SendPacer::Send.
    using Send = std::function<bool()>;
    // How a datagram leaves: at once, or through the pacer of a server
    // whose guard counts public questions with its remote-console requests.
    using Pace = std::function<void(Send send)>;
    // A datagram of the server, read; none when it is no public answer.
    using Read = std::function<std::optional<PublicStatus>(const QString& datagram)>;
    // The answer, or none once unanswered; the time from the last send.
    using Done = std::function<void(const std::optional<PublicStatus>& answer, qint64 roundTripMs)>;

    // As the query channel's reads: each send waits this long, this often.
    static constexpr int TimeoutMs = 500;
    static constexpr int MaxSends = 4;

    PublicStatusQuestion(PublicQuerySocket& socket, const Clock& clock, QObject* parent = nullptr);
    ~PublicStatusQuestion() override;

    // host: a name or dotted IPv4 address.
    void setServer(const QString& host, quint16 port);

    // Asks unless a question is on its way already; done runs once.
    void ask(Pace pace, Read read, Done done);
    bool isAsking() const { return asking; }

private:
    void resolved(const QHostAddress& address);
    void sendOnce();
    void onTimeout();
    void onDatagram(const QString& datagram);
    void finish(const std::optional<PublicStatus>& answer);

    PublicQuerySocket& socket;
    const Clock& clock;
    ClockTimer* timer;
    QString host;
    quint16 port = 0;
    QHostAddress address;
    int lookupId = -1;
    bool asking = false;
    int sends = 0;
    // When the latest send left, or the question was asked.
    qint64 lastSentMs = 0;
    // Tells a send still in the pacer whether its question is still the one
    // asked.
    quint64 serial = 0;
    // The question whose send waits in the pacer, or 0.
    quint64 queuedFor = 0;
    Pace pace;
    Read read;
    Done done;
};
