#include "link/query_queue.h"

#include "link/channels.h"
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
    return kind == RequestKind::Once ? 1 : QueryQueue::MaxSends;
}

} // namespace

QueryQueue::QueryQueue(ServerChannels& serverChannels, SendPacer& sendPacer, QObject* parent)
    : QObject(parent)
    , channels(serverChannels)
    , pacer(sendPacer)
    , timeoutTimer(new QTimer(this))
{
    timeoutTimer->setSingleShot(true);
    timeoutTimer->setInterval(TimeoutMs);
    connect(timeoutTimer, &QTimer::timeout, this, &QueryQueue::onTimeout);
    connect(&channels, &ServerChannels::queryReply, this, &QueryQueue::OnQueryReply);
}

QueryQueue::~QueryQueue() = default;

void QueryQueue::QueryServer(QueryRequest request, QObject* context, Completion done)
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

void QueryQueue::cancelAll()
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

void QueryQueue::OnQueryReply(const QString& datagram)
{
    // A datagram before the waiting request has left belongs to none.
    if (!current || current->sends == 0)
        return;
    const QString firstLine = SplitReplyLines(datagram, 1).value(0);
    if (!takesAnswer(firstLine))
        return;
    finish(QueryReply::Outcome::Answered, firstLine);
}

bool QueryQueue::takesAnswer(const QString& firstLine) const
{
    const std::optional<QStringView> named = VariableNamedBy(firstLine);
    if (!named)
        return true;
    return current->request.kind == RequestKind::Read &&
           named->compare(current->request.variable, Qt::CaseInsensitive) == 0;
}

void QueryQueue::startNext()
{
    if (current || waiting.empty())
        return;
    current = std::move(waiting.front());
    waiting.pop_front();
    sendCurrent();
}

void QueryQueue::sendCurrent()
{
    pacer.enqueue(
        [this, serial = current->serial] {
            if (!current || current->serial != serial)
                return false;
            channels.SendPacket(ServerChannels::Channel::Query, current->request.packet);
            ++current->sends;
            timeoutTimer->start();
            return true;
        },
        current->request.priority);
}

void QueryQueue::onTimeout()
{
    if (!current)
        return;
    if (current->sends < MaxSendsOf(current->request.kind))
        sendCurrent();
    else
        finish(QueryReply::Outcome::Unanswered);
}

void QueryQueue::finish(QueryReply::Outcome outcome, const QString& firstLine)
{
    timeoutTimer->stop();
    const Pending finished = *std::exchange(current, std::nullopt);
    complete(finished, {outcome, firstLine});
    startNext();
}

void QueryQueue::complete(const Pending& request, const QueryReply& reply)
{
    if (request.done && request.context)
        request.done(reply);
}
