#include "link/query_engine.h"

#include "link/channels.h"
#include "link/reply_text.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <utility>

QueryEngine::QueryEngine(ServerChannels& serverChannels, QObject* parent)
    : QObject(parent)
    , channels(serverChannels)
    , timeoutTimer(new QTimer(this))
{
    timeoutTimer->setSingleShot(true);
    timeoutTimer->setInterval(TimeoutMs);
    connect(timeoutTimer, &QTimer::timeout, this, &QueryEngine::onTimeout);
    connect(&channels, &ServerChannels::queryReply, this, &QueryEngine::OnQueryReply);
}

QueryEngine::~QueryEngine()
{
    // A query still waiting must not outlive the engine in its own loop.
    if (activeWait)
        activeWait->quit();
}

void QueryEngine::setHandler(qint16 identifier, AnswerHandler handler)
{
    handlers.emplace(identifier, std::move(handler));
}

void QueryEngine::QueryServer(const QByteArray& packet, qint16 identifier)
{
    const QPointer<QueryEngine> alive(this);
    pendingIdentifier = identifier;
    int sends = 0;
    do {
        channels.SendPacket(ServerChannels::Channel::Query, packet);
        timeoutTimer->start();
        if (pendingIdentifier != 0) {
            // Sleeps until an answer or the timeout quits the loop; events
            // keep being delivered meanwhile.
            QEventLoop wait;
            QEventLoop* outerWait = std::exchange(activeWait, &wait);
            wait.exec();
            if (!alive)
                return;
            activeWait = outerWait;
        }
        ++sends;
    } while (pendingIdentifier != 0 && sends != MaxSends);
    pendingIdentifier = 0;

    // A query started from inside another one's wait ends that wait too.
    if (activeWait)
        activeWait->quit();
}

void QueryEngine::OnQueryReply(const QString& datagram)
{
    // Cleared before the handler runs, so that nothing the handler does can
    // route a second datagram to the same query.
    const qint16 answered = std::exchange(pendingIdentifier, 0);
    if (answered != 0) {
        const auto handler = handlers.constFind(answered);
        if (handler != handlers.constEnd() && *handler)
            (*handler)(SplitReplyLines(datagram, 1).value(0));
    }
    if (activeWait)
        activeWait->quit();
}

void QueryEngine::onTimeout()
{
    // Ending the wait with the query still pending is what makes it re-send.
    timeoutTimer->stop();
    if (activeWait)
        activeWait->quit();
}
