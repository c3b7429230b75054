// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QUdpSocket;

// The one socket every server's public status question goes out through,
// whichever server and however many: a datagram that comes back is handed
// to whoever listens for its sender (address and port), decoded as Latin-1;
// one from any other sender is dropped unread. Bound on the first send.
class PublicQuerySocket : public QObject {
    Q_OBJECT

public:
    using Heard = std::function<void(const QString& datagram)>;

    // A flood must not keep the event loop here: at most this many
    // datagrams are read before other events get their turn.
    static constexpr int DatagramsPerTurn = 64;

    explicit PublicQuerySocket(QObject* parent = nullptr);
    ~PublicQuerySocket() override;

    // One datagram to address:port, nothing waited for; false when it could
    // not be written.
    bool send(const QHostAddress& address, quint16 port, const QByteArray& packet);

    // heard gets every datagram from address:port until listener goes or
    // stops listening; one listener per sender.
    void listen(const QHostAddress& address, quint16 port, QObject* listener, Heard heard);
    void stopListening(const QHostAddress& address, quint16 port, const QObject* listener);

    // The local port answers come to; 0 before the first send.
    quint16 localPort() const;

private:
    struct Listener {
        const QObject* listener = nullptr;
        Heard heard;
    };

    static quint64 senderKey(const QHostAddress& address, quint16 port);
    bool bindOnce();
    void readPending();

    QUdpSocket* socket;
    QHash<quint64, Listener> listeners;
    // The listeners whose end is followed.
    QSet<const QObject*> followed;
};
