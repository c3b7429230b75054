// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/channels.h"

#include "link/password_echo.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QUdpSocket>

using namespace Qt::StringLiterals;

namespace {

// Only a dotted IPv4 address: names are looked up by the caller, without
// blocking.
QHostAddress iPv4Address(const QString& host)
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
    , statusSocket(new QUdpSocket(this))
    , querySocket(new QUdpSocket(this))
{
    statusSocket->setObjectName(u"statusSocket"_s);
    querySocket->setObjectName(u"querySocket"_s);
    // A game server is never reached through a proxy; asking for one would
    // also start the system's proxy lookup.
    statusSocket->setProxy(QNetworkProxy::NoProxy);
    querySocket->setProxy(QNetworkProxy::NoProxy);
    connect(statusSocket, &QUdpSocket::readyRead, this,
            [this] { deliverPending(statusSocket, Channel::Status); });
    connect(querySocket, &QUdpSocket::readyRead, this,
            [this] { deliverPending(querySocket, Channel::Query); });
}

ServerChannels::~ServerChannels() = default;

bool ServerChannels::open(const QString& host, const QString& port)
{
    const QHostAddress address = iPv4Address(host);
    const quint16 number = portNumber(port);

    if (!connectSocket(statusSocket, address, number)) {
        Q_EMIT openFailed();
        return false;
    }
    if (!connectSocket(querySocket, address, number)) {
        Q_EMIT openFailed();
        statusSocket->abort();
        return false;
    }
    return true;
}

quint16 ServerChannels::portNumber(const QString& text)
{
    bool ok = false;
    const uint port = text.toUInt(&ok);
    return ok && port >= 1 && port <= 65535 ? static_cast<quint16>(port) : 0;
}

void ServerChannels::send(Channel channel, const QByteArray& packet)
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
    return statusSocket->peerAddress().toString() + u':' +
           QString::number(statusSocket->peerPort());
}

QUdpSocket* ServerChannels::socket(Channel channel) const
{
    return channel == Channel::Status ? statusSocket : querySocket;
}

void ServerChannels::deliverPending(QUdpSocket* socket, Channel channel)
{
    // A flood must not keep the event loop here: after a bounded batch the
    // rest waits for the next turn, so input and timers are handled between.
    // The socket announces the datagrams still waiting again at that turn.
    // Reading them from a timer instead would race that announcement, and an
    // announcement that reads nothing leaves the socket's pending flag set,
    // after which it announces nothing more: the channel would go deaf. So
    // the budget is checked only after a datagram has been read.
    const qint64 turnStart = time->nowMs();
    for (int batch = 0; batch < DatagramsPerTurn; ++batch) {
        if (batch > 0 && time->nowMs() - turnStart >= ReadingMsPerTurn)
            return;
        if (!socket->hasPendingDatagrams())
            return;
        QByteArray bytes(qMax<qint64>(socket->pendingDatagramSize(), 0), Qt::Uninitialized);
        const qint64 read = socket->readDatagram(bytes.data(), bytes.size());
        // A refused earlier send can surface here as a read error; it holds
        // no datagram, and reading on would spin.
        if (read < 0)
            return;
        bytes.truncate(read);
        QString datagram = QString::fromLatin1(bytes);
        // Masked here, so no reader, window or log ever sees the password.
        const bool echoed = takesPasswordForCommand(datagram, rconPassword);
        datagram = maskPassword(datagram, rconPassword);
        if (channel == Channel::Status)
            Q_EMIT statusReply(datagram);
        else
            Q_EMIT queryReply(datagram);
        if (echoed)
            Q_EMIT passwordEchoed();
    }
}
