#pragma once

#include "link/channels.h"
#include "link/query_engine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUdpSocket>

#include <memory>
#include <optional>

class frmConsole;
class QPlainTextEdit;
class QTreeWidget;

// A console and a query engine wired to the channels as the main bar wires
// them, the channels connected to a socket on 127.0.0.1 that plays the
// server. Each call puts one datagram on the wire and lets the channels read
// it as they read any other.
class IntakeRig {
public:
    IntakeRig();
    ~IntakeRig();

    // Empties the console's output and forgets any player list request.
    void reset();

    // A datagram on the status channel; with playersRequested, right after a
    // click on "Get players".
    void deliverStatus(const QByteArray& bytes, bool playersRequested);

    // A datagram on the query channel while a query waits: what its handler
    // was given, or nothing unless it was called exactly once.
    std::optional<QString> answerQuery(const QByteArray& bytes);

    // A datagram on the query channel while no query waits: whether any
    // handler was called.
    bool handlerCalledWithoutQuery(const QByteArray& bytes);

    // Every datagram the channels handed on, decoded, in arrival order.
    const QList<QString>& decoded() const { return datagrams; }

    QPlainTextEdit* output() const;
    QTreeWidget* playerTable() const;

private:
    void send(ServerChannels::Channel channel, const QByteArray& bytes);

    QUdpSocket server;
    ServerChannels channels;
    QueryEngine engine;
    std::unique_ptr<frmConsole> console;
    QList<QString> datagrams;
    QList<QString> handled;
};
