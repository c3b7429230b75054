// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/channels.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QUdpSocket>

using namespace Qt::StringLiterals;

namespace {

// Only a dotted IPv4 address: names are looked up by the caller, without
// blocking.
QHostAddress IPv4Address(const QString& host)
{
    QHostAddress literal;
    if (literal.setAddress(host) && literal.protocol() == QAbstractSocket::IPv4Protocol)
        return literal;
    return {};
}

bool connectSocket(QUdpSocket* socket, const QHostAddress& address, quint16 port)
{
    socket->abort();
    if (address.isNull() || port == 0)
        return false;
    socket->connectToHost(address, port);
    return socket->state() == QAbstractSocket::ConnectedState;
}

} // namespace

ServerChannels::ServerChannels(QObject* parent)
    : QObject(parent)
    , sckServer(new QUdpSocket(this))
    , sckCommands(new QUdpSocket(this))
{
    sckServer->setObjectName(u"sckServer"_s);
    sckCommands->setObjectName(u"sckCommands"_s);
    // A game server is never reached through a proxy; asking for one would
    // also start the system's proxy lookup.
    sckServer->setProxy(QNetworkProxy::NoProxy);
    sckCommands->setProxy(QNetworkProxy::NoProxy);
    connect(sckServer, &QUdpSocket::readyRead, this,
            [this] { deliverPending(sckServer, Channel::Status); });
    connect(sckCommands, &QUdpSocket::readyRead, this,
            [this] { deliverPending(sckCommands, Channel::Query); });
}

ServerChannels::~ServerChannels() = default;

bool ServerChannels::OpenChannels(const QString& host, const QString& port)
{
    const QHostAddress address = IPv4Address(host);
    const quint16 number = PortNumber(port);

    if (!connectSocket(sckServer, address, number)) {
        Q_EMIT openFailed();
        return false;
    }
    if (!connectSocket(sckCommands, address, number)) {
        Q_EMIT openFailed();
        sckServer->abort();
        return false;
    }
    return true;
}

quint16 ServerChannels::PortNumber(const QString& text)
{
    bool ok = false;
    const uint port = text.toUInt(&ok);
    return ok && port >= 1 && port <= 65535 ? static_cast<quint16>(port) : 0;
}

void ServerChannels::SendPacket(Channel channel, const QByteArray& packet)
{
    QUdpSocket* target = socket(channel);
    if (target->state() != QAbstractSocket::ConnectedState)
        return;
    target->write(packet);
}

void ServerChannels::close(Channel channel)
{
    socket(channel)->abort();
}

bool ServerChannels::isOpen(Channel channel) const
{
    return socket(channel)->state() == QAbstractSocket::ConnectedState;
}

quint16 ServerChannels::localPort(Channel channel) const
{
    return isOpen(channel) ? socket(channel)->localPort() : 0;
}

QString ServerChannels::serverAddress() const
{
    if (!isOpen(Channel::Status))
        return {};
    return sckServer->peerAddress().toString() + u':' + QString::number(sckServer->peerPort());
}

QUdpSocket* ServerChannels::socket(Channel channel) const
{
    return channel == Channel::Status ? sckServer : sckCommands;
}

void ServerChannels::deliverPending(QUdpSocket* socket, Channel channel)
{
    // A flood must not keep the event loop here: after a bounded batch the
    // rest waits for the next turn, so input and timers are handled between.
    // The socket announces the datagrams still waiting again at that turn.
    // Reading them from a timer instead would race that announcement, and a
    // readyRead that finds nothing left makes the socket announce nothing
    // more: the channel would go deaf.
    QElapsedTimer reading;
    reading.start();
    for (int batch = 0; batch < DatagramsPerTurn && reading.elapsed() < ReadingMsPerTurn; ++batch) {
        if (!socket->hasPendingDatagrams())
            return;
        QByteArray bytes(qMax<qint64>(socket->pendingDatagramSize(), 0), Qt::Uninitialized);
        const qint64 read = socket->readDatagram(bytes.data(), bytes.size());
        // A refused earlier send can surface here as a read error; it holds
        // no datagram, and reading on would spin.
        if (read < 0)
            return;
        bytes.truncate(read);
        const QString datagram = QString::fromLatin1(bytes);
        if (channel == Channel::Status)
            Q_EMIT statusReply(datagram);
        else
            Q_EMIT queryReply(datagram);
    }
}
