// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/server_session.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

ServerSession::ServerSession(QObject* parent)
    : QObject(parent)
    , serverChannels(this)
    , pacer(this)
    , queue(serverChannels, pacer, this)
    , publicStatus(serverChannels, pacer, this)
    , claimExpiry(new QTimer(this))
{
    claimExpiry->setSingleShot(true);
    claimExpiry->setInterval(QueryEngine::TimeoutMs);
    connect(claimExpiry, &QTimer::timeout, this, [this] { statusClaim = nullptr; });
    connect(&serverChannels, &ServerChannels::statusReply, this, &ServerSession::onStatusReply);
}

ServerSession::~ServerSession()
{
    abandonLookup();
}

void ServerSession::setPacing(int burst, int intervalMs)
{
    pacer.setPacing(burst, intervalMs);
}

void ServerSession::CloseChannels()
{
    serverChannels.close(Channel::Query);
    serverChannels.close(Channel::Status);
    pacer.clear();
    statusClaim = nullptr;
    queue.cancelAll();
    publicStatus.cancelAll();
    abandonLookup();
}

void ServerSession::OpenChannels(const QString& host, const QString& port)
{
    CloseChannels();

    const quint16 portNumber = ServerChannels::PortNumber(port);
    if (portNumber == 0) {
        Q_EMIT openFailed(OpenFailure::PortInvalid);
        return;
    }
    if (host.isEmpty()) {
        Q_EMIT openFailed(OpenFailure::HostEmpty);
        return;
    }
    // A dotted address needs no lookup; QHostInfo would look its name up.
    QHostAddress literal;
    if (literal.setAddress(host)) {
        if (literal.protocol() != QAbstractSocket::IPv4Protocol) {
            Q_EMIT openFailed(OpenFailure::NoIPv4Address);
            return;
        }
        connectTo(literal.toString(), portNumber);
        return;
    }
    lookupId = QHostInfo::lookupHost(
        host, this, [this, portNumber](const QHostInfo& info) { onHostFound(info, portNumber); });
}

void ServerSession::abandonLookup()
{
    if (lookupId == NoLookup)
        return;
    QHostInfo::abortHostLookup(lookupId);
    lookupId = NoLookup;
}

void ServerSession::onHostFound(const QHostInfo& info, quint16 port)
{
    // An answer to a lookup abandoned by a later open comes too late.
    if (info.lookupId() != lookupId)
        return;
    lookupId = NoLookup;
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
        Q_EMIT openFailed(OpenFailure::HostNotFound);
        return;
    }
    const QList<QHostAddress> addresses = info.addresses();
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            connectTo(address.toString(), port);
            return;
        }
    }
    Q_EMIT openFailed(OpenFailure::NoIPv4Address);
}

void ServerSession::connectTo(const QString& address, quint16 port)
{
    if (!serverChannels.OpenChannels(address, QString::number(port))) {
        Q_EMIT openFailed(OpenFailure::ConnectFailed);
        return;
    }
    connected = true;
    Q_EMIT channelsOpened();
}

void ServerSession::SendPacket(Channel channel, const QByteArray& packet, QObject* context,
                               std::function<void()> whenSent)
{
    if (channel == Channel::Query) {
        QueryServer({packet, RequestKind::Once, {}}, context,
                    [whenSent = std::move(whenSent)](const QueryReply&) {
                        if (whenSent)
                            whenSent();
                    });
        return;
    }
    pacer.enqueue([this, packet, context = QPointer<QObject>(context),
                   hasContext = context != nullptr, whenSent = std::move(whenSent)] {
        serverChannels.SendPacket(Channel::Status, packet);
        if (whenSent && (!hasContext || context))
            whenSent();
        return true;
    });
}

void ServerSession::sendBackgroundStatus(const QByteArray& packet, QObject* context,
                                         std::function<StatusClaim(const QString&)> claim)
{
    pacer.enqueue(
        [this, packet, context = QPointer<QObject>(context), claim = std::move(claim)] {
            if (!context)
                return false;
            serverChannels.SendPacket(Channel::Status, packet);
            statusClaim = claim;
            claimContext = context;
            claimExpiry->start();
            return true;
        },
        SendPacer::Priority::Background);
}

void ServerSession::onStatusReply(const QString& datagram)
{
    if (statusClaim && claimContext) {
        const StatusClaim taken = statusClaim(datagram);
        if (taken != StatusClaim::NotMine) {
            claimExpiry->start();
            if (taken == StatusClaim::Done) {
                statusClaim = nullptr;
                claimExpiry->stop();
            }
            return;
        }
    }
    Q_EMIT statusReply(datagram);
}

void ServerSession::QueryServer(QueryRequest request, QObject* context,
                                QueryEngine::Completion done)
{
    queue.QueryServer(std::move(request), context, std::move(done));
}

void ServerSession::requestPublicStatus(QObject* context, PublicStatusQuery::Done done,
                                        SendPacer::Priority priority)
{
    publicStatus.request(context, std::move(done), priority);
}

QStringList ServerSession::GameTypeCodes()
{
    return {u"dm"_s, u"tdm"_s, u"re"_s, u"bel"_s, u"sd"_s, u"hq"_s};
}
