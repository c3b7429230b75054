#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QEventLoop;
class QTimer;
class ServerChannels;

// Reads one server setting at a time on the query channel. The server's
// answers carry no identifier, so whichever query is waiting when a datagram
// arrives owns it; a datagram with no query waiting is dropped.
class QueryEngine : public QObject {
    Q_OBJECT

public:
    // Receives the first content line of the answer (empty when the answer has
    // no complete line after the server's header line).
    using AnswerHandler = std::function<void(const QString& firstLine)>;

    static constexpr int TimeoutMs = 500;
    static constexpr int MaxSends = 4;

    // Listens to the channels' query replies.
    explicit QueryEngine(ServerChannels& channels, QObject* parent = nullptr);
    ~QueryEngine() override;

    void setHandler(qint16 identifier, AnswerHandler handler);

    // Sends packet on the query channel and returns once the answer was
    // handled or MaxSends sends went unanswered. Events keep flowing while it
    // waits; a query started meanwhile takes over the wait.
    void QueryServer(const QByteArray& packet, qint16 identifier);

    // The query-channel reply handler.
    void OnQueryReply(const QString& datagram);

    qint16 pendingQuery() const { return pendingIdentifier; }

private:
    void onTimeout();

    ServerChannels& channels;
    QHash<qint16, AnswerHandler> handlers;
    qint16 pendingIdentifier = 0;
    QTimer* timeoutTimer;
    QEventLoop* activeWait = nullptr;
};
