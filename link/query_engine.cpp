// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/query_engine.h"

#include "link/channels.h"
#include "link/public_status.h"
#include "link/reply_text.h"

#include <QTimer>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The variable a read's answer is about: `"NAME" is:"VALUE^7" ...`.
std::optional<QStringView> VariableNamedBy(QStringView line)
{
    if (!line.startsWith(u'"'))
        return std::nullopt;
    const qsizetype closingQuote = line.indexOf(u'"', 1);
    if (closingQuote < 0 || !line.sliced(closingQuote + 1).startsWith(u" is:"))
        return std::nullopt;
    return line.sliced(1, closingQuote - 1);
}

int MaxSendsOf(RequestKind kind)
{
    return kind == RequestKind::Once ? 1 : QueryEngine::MaxSends;
}

} // namespace

QueryEngine::QueryEngine(ServerChannels& serverChannels, SendPacer& sendPacer, QObject* parent)
    : QObject(parent)
    , channels(serverChannels)
    , pacer(sendPacer)
    , timeoutTimer(new QTimer(this))
{
    timeoutTimer->setSingleShot(true);
    timeoutTimer->setInterval(TimeoutMs);
    connect(timeoutTimer, &QTimer::timeout, this, &QueryEngine::onTimeout);
    connect(&channels, &ServerChannels::queryReply, this, &QueryEngine::OnQueryReply);
}

QueryEngine::~QueryEngine() = default;

void QueryEngine::QueryServer(QueryRequest request, QObject* context, Completion done)
{
    Pending pending{std::move(request), context, std::move(done), 0, ++lastSerial};
    // Background requests wait behind every request the user caused.
    auto before = waiting.end();
    if (pending.request.priority == SendPacer::Priority::User) {
        before = std::find_if(waiting.begin(), waiting.end(), [](const Pending& queued) {
            return queued.request.priority == SendPacer::Priority::Background;
        });
    }
    waiting.insert(before, std::move(pending));
    startNext();
}

void QueryEngine::cancelAll()
{
    timeoutTimer->stop();
    std::deque<Pending> cancelled;
    if (current)
        cancelled.push_back(*std::exchange(current, std::nullopt));
    std::move(waiting.begin(), waiting.end(), std::back_inserter(cancelled));
    waiting.clear();
    // Requests queued by these completions are new ones and stay queued.
    for (const Pending& request : cancelled)
        complete(request, {QueryReply::Outcome::Cancelled, {}});
}

void QueryEngine::OnQueryReply(const QString& datagram)
{
    // A datagram before the waiting request has left belongs to none.
    if (!current || current->sends == 0)
        return;
    // The public status query's answer names itself: never a request's.
    if (readPublicStatus(datagram))
        return;
    const QString firstLine = SplitReplyLines(datagram, 1).value(0);
    if (!takesAnswer(firstLine))
        return;
    finish(QueryReply::Outcome::Answered, firstLine);
}

bool QueryEngine::takesAnswer(const QString& firstLine) const
{
    const std::optional<QStringView> named = VariableNamedBy(firstLine);
    if (!named)
        return true;
    return current->request.kind == RequestKind::Read &&
           named->compare(current->request.variable, Qt::CaseInsensitive) == 0;
}

void QueryEngine::startNext()
{
    if (current || waiting.empty())
        return;
    current = std::move(waiting.front());
    waiting.pop_front();
    sendCurrent();
}

void QueryEngine::sendCurrent()
{
    pacer.enqueue(
        [this, serial = current->serial] {
            if (!current || current->serial != serial)
                return false;
            // Nothing can leave a closed channel: given up at once rather
            // than after waiting out every re-send.
            if (!channels.isOpen(ServerChannels::Channel::Query)) {
                finish(QueryReply::Outcome::Unanswered);
                return false;
            }
            channels.SendPacket(ServerChannels::Channel::Query, current->request.packet);
            ++current->sends;
            timeoutTimer->start();
            return true;
        },
        current->request.priority);
}

void QueryEngine::onTimeout()
{
    if (!current)
        return;
    if (current->sends < MaxSendsOf(current->request.kind))
        sendCurrent();
    else
        finish(QueryReply::Outcome::Unanswered);
}

void QueryEngine::finish(QueryReply::Outcome outcome, const QString& firstLine)
{
    timeoutTimer->stop();
    const Pending finished = *std::exchange(current, std::nullopt);
    complete(finished, {outcome, firstLine});
    startNext();
}

void QueryEngine::complete(const Pending& request, const QueryReply& reply)
{
    if (request.done && request.context)
        request.done(reply);
}
