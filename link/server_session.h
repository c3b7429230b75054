// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/channels.h"
#include "link/public_status_query.h"
#include "link/query_engine.h"
#include "link/send_pacer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QHostInfo;
class QTimer;

// Why the channels could not be opened.
enum class OpenFailure { PortInvalid, HostEmpty, HostNotFound, NoIPv4Address, ConnectFailed };

// One game server as the program sees it: both channels, the pacer every
// datagram to the server leaves through, the query channel's request queue
// and what is known about the connection. The windows share it by reference.
class ServerSession : public QObject {
    Q_OBJECT

public:
    using Channel = ServerChannels::Channel;

    explicit ServerSession(QObject* parent = nullptr);
    ~ServerSession() override;

    // Takes effect from the next datagram on; see SendPacer.
    void setPacing(int burst, int intervalMs);

    // Closes both channels (query channel first), drops every datagram still
    // waiting for its turn, cancels every request and abandons a host lookup
    // still running.
    void CloseChannels();

    // CloseChannels(), then resolves host without blocking and connects both
    // channels to its IPv4 address: channelsOpened() or openFailed() follows,
    // at once for a dotted address or a bad port.
    void OpenChannels(const QString& host, const QString& port);

    // While a host name is being looked up.
    bool isOpening() const { return lookupId != NoLookup; }

    // Set by the first successful open; a later failed one leaves it set.
    bool IsConnected() const { return connected; }

    // One datagram, in its turn. On the query channel it waits in the request
    // queue as a command that is never sent twice. whenSent runs once the
    // datagram has left (on the query channel: once its wait for an answer is
    // over), unless context is gone by then.
    void SendPacket(Channel channel, const QByteArray& packet, QObject* context = nullptr,
                    std::function<void()> whenSent = {});

    // What a background status request makes of a status-channel datagram.
    enum class StatusClaim { NotMine, Taken, Done };

    // A status-channel request at background priority whose answer is not the
    // console's. From when it leaves, every status-channel datagram goes to
    // claim first, and one it takes is not emitted as statusReply. The claim
    // ends when it says Done, when another one is sent, or when no datagram
    // has come for it within QueryEngine::TimeoutMs.
    void sendBackgroundStatus(const QByteArray& packet, QObject* context,
                              std::function<StatusClaim(const QString& datagram)> claim);

    // Queues a request on the query channel; see QueryEngine.
    void QueryServer(QueryRequest request, QObject* context, QueryEngine::Completion done);

    // The public status query, no password needed; see PublicStatusQuery.
    void requestPublicStatus(QObject* context, PublicStatusQuery::Done done,
                             SendPacer::Priority priority = SendPacer::Priority::User);

    // The map of the last answered status query of a read-back; empty for a
    // refused password.
    QString CurrentMap() const { return currentMap; }
    void setCurrentMap(const QString& map) { currentMap = map; }

    // The server's short game type codes in the order of the game type list.
    static QStringList GameTypeCodes();

    ServerChannels& channels() { return serverChannels; }
    const ServerChannels& channels() const { return serverChannels; }

Q_SIGNALS:
    void channelsOpened();
    void openFailed(OpenFailure reason);
    // Every datagram of the status channel, decoded as Latin-1.
    void statusReply(const QString& datagram);

private:
    static constexpr int NoLookup = -1;

    void abandonLookup();
    void onHostFound(const QHostInfo& info, quint16 port);
    void connectTo(const QString& address, quint16 port);
    void onStatusReply(const QString& datagram);

    ServerChannels serverChannels;
    SendPacer pacer;
    QueryEngine queue;
    PublicStatusQuery publicStatus;
    int lookupId = NoLookup;
    bool connected = false;
    QString currentMap;
    std::function<StatusClaim(const QString&)> statusClaim;
    QPointer<QObject> claimContext;
    QTimer* claimExpiry;
};
