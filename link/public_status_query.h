// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/public_status.h"
#include "link/send_pacer.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QTimer;
class ServerChannels;

// The public status query on the query channel: `getstatus`, paced with
// every other datagram to the server (the open-source engine counts it in
// the same flood bucket) and sent again while unanswered, like a read. Its
// answer names itself, so it is told apart from any remote-console answer.
// Requests made while one is in flight share its answer.
class PublicStatusQuery : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(const std::optional<PublicStatus>& answer)>;

    static constexpr int TimeoutMs = 500;
    static constexpr int MaxSends = 4;

    PublicStatusQuery(ServerChannels& channels, SendPacer& pacer, QObject* parent = nullptr);
    ~PublicStatusQuery() override;

    // done runs once, with the answer or with none after the last send went
    // unanswered, unless context is gone by then.
    void request(QObject* context, Done done,
                 SendPacer::Priority priority = SendPacer::Priority::User);

    // Drops every request unanswered, without calling them back.
    void cancelAll();

private:
    struct Waiting {
        QPointer<QObject> context;
        Done done;
    };

    void send();
    void onTimeout();
    void onQueryReply(const QString& datagram);
    void finish(const std::optional<PublicStatus>& answer);

    ServerChannels& channels;
    SendPacer& pacer;
    std::vector<Waiting> waiting;
    SendPacer::Priority priority = SendPacer::Priority::User;
    int sends = 0;
    // Tells a send still in the pacer whether its query is still the one
    // waiting.
    quint64 serial = 0;
    QTimer* timeoutTimer;
};
