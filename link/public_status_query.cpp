// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/public_status_query.h"

#include "link/channels.h"

#include <QTimer>

#include <utility>

PublicStatusQuery::PublicStatusQuery(ServerChannels& serverChannels, SendPacer& sendPacer,
                                     QObject* parent)
    : QObject(parent)
    , channels(serverChannels)
    , pacer(sendPacer)
    , timeoutTimer(new QTimer(this))
{
    timeoutTimer->setSingleShot(true);
    timeoutTimer->setInterval(TimeoutMs);
    connect(timeoutTimer, &QTimer::timeout, this, &PublicStatusQuery::onTimeout);
    connect(&channels, &ServerChannels::queryReply, this, &PublicStatusQuery::onQueryReply);
}

PublicStatusQuery::~PublicStatusQuery() = default;

void PublicStatusQuery::request(QObject* context, Done done, SendPacer::Priority requestPriority)
{
    waiting.push_back({context, std::move(done)});
    if (waiting.size() > 1)
        return;
    priority = requestPriority;
    sends = 0;
    ++serial;
    send();
}

void PublicStatusQuery::cancelAll()
{
    timeoutTimer->stop();
    waiting.clear();
    ++serial;
}

void PublicStatusQuery::send()
{
    pacer.enqueue(
        [this, sent = serial] {
            if (sent != serial || waiting.empty())
                return false;
            if (!channels.isOpen(ServerChannels::Channel::Query)) {
                finish(std::nullopt);
                return false;
            }
            channels.send(ServerChannels::Channel::Query, PublicStatusRequest);
            ++sends;
            timeoutTimer->start();
            return true;
        },
        priority);
}

void PublicStatusQuery::onTimeout()
{
    if (waiting.empty())
        return;
    if (sends < MaxSends)
        send();
    else
        finish(std::nullopt);
}

void PublicStatusQuery::onQueryReply(const QString& datagram)
{
    if (waiting.empty() || sends == 0)
        return;
    const std::optional<PublicStatus> answer = readPublicStatus(datagram);
    if (answer && answer->kind == PublicStatus::Kind::Status)
        finish(answer);
}

void PublicStatusQuery::finish(const std::optional<PublicStatus>& answer)
{
    timeoutTimer->stop();
    ++serial;
    // A callback may ask again: that is a new query.
    const std::vector<Waiting> answered = std::exchange(waiting, {});
    for (const Waiting& request : answered) {
        if (request.context && request.done)
            request.done(answer);
    }
}
