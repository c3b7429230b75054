// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/public_query_socket.h"

#include <QNetworkProxy>
#include <QUdpSocket>

using namespace Qt::StringLiterals;

namespace {

// The largest UDP payload over IPv4.
constexpr qsizetype MaxDatagramSize = 65507;
// Answers of hundreds of servers may arrive while the program is busy.
constexpr int ReceiveBufferBytes = 2 << 20;

} // namespace

PublicQuerySocket::PublicQuerySocket(QObject* parent)
    : QObject(parent)
    , socket(new QUdpSocket(this))
{
    socket->setObjectName(u"publicQuerySocket"_s);
    // A game server is never reached through a proxy.
    socket->setProxy(QNetworkProxy::NoProxy);
    connect(socket, &QUdpSocket::readyRead, this, &PublicQuerySocket::readPending);
}

PublicQuerySocket::~PublicQuerySocket() = default;

bool PublicQuerySocket::bindOnce()
{
    if (socket->state() == QAbstractSocket::BoundState)
        return true;
    if (!socket->bind(QHostAddress::AnyIPv4, 0))
        return false;
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, ReceiveBufferBytes);
    return true;
}

bool PublicQuerySocket::send(const QHostAddress& address, quint16 port, const QByteArray& packet)
{
    return bindOnce() && socket->writeDatagram(packet, address, port) == packet.size();
}

quint64 PublicQuerySocket::senderKey(const QHostAddress& address, quint16 port)
{
    return (quint64{address.toIPv4Address()} << 16) | port;
}

void PublicQuerySocket::listen(const QHostAddress& address, quint16 port, QObject* listener,
                               Heard heard)
{
    listeners.insert(senderKey(address, port), {listener, std::move(heard)});
    // Once per listener, however often it listens anew.
    if (followed.contains(listener))
        return;
    followed.insert(listener);
    connect(listener, &QObject::destroyed, this, [this, listener] {
        followed.remove(listener);
        listeners.removeIf([listener](const auto& entry) { return entry->listener == listener; });
    });
}

void PublicQuerySocket::stopListening(const QHostAddress& address, quint16 port,
                                      const QObject* listener)
{
    const auto found = listeners.constFind(senderKey(address, port));
    if (found != listeners.cend() && found->listener == listener)
        listeners.erase(found);
}

quint16 PublicQuerySocket::localPort() const
{
    return socket->localPort();
}

void PublicQuerySocket::readPending()
{
    // Every announcement reads at least once (see ServerChannels); the rest
    // of a flood waits for the next turn, which the socket announces again.
    for (int batch = 0; batch < DatagramsPerTurn; ++batch) {
        if (batch > 0 && !socket->hasPendingDatagrams())
            return;
        const qint64 pending = socket->pendingDatagramSize();
        QByteArray bytes(pending >= 0 ? pending : MaxDatagramSize, Qt::Uninitialized);
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 read = socket->readDatagram(bytes.data(), bytes.size(), &sender, &senderPort);
        if (read < 0)
            return;
        const auto found = listeners.constFind(senderKey(sender, senderPort));
        if (found == listeners.cend())
            continue;
        bytes.truncate(read);
        // Copied: the listener may stop listening while it hears.
        const Heard heard = found->heard;
        heard(QString::fromLatin1(bytes));
    }
}
