// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/public_status_question.h"

#include "fleet/public_query_socket.h"
#include "link/clock_timer.h"

#include <QHostInfo>

#include <utility>

PublicStatusQuestion::PublicStatusQuestion(PublicQuerySocket& querySocket, const Clock& queryClock,
                                           QObject* parent)
    : QObject(parent)
    , socket(querySocket)
    , clock(queryClock)
    , timer(new ClockTimer(queryClock, this))
{
    connect(timer, &ClockTimer::timeout, this, &PublicStatusQuestion::onTimeout);
}

PublicStatusQuestion::~PublicStatusQuestion()
{
    if (lookupId >= 0)
        QHostInfo::abortHostLookup(lookupId);
}

void PublicStatusQuestion::setServer(const QString& serverHost, quint16 serverPort)
{
    if (!address.isNull())
        socket.stopListening(address, port, this);
    host = serverHost;
    port = serverPort;
    address.clear();
}

void PublicStatusQuestion::ask(Pace howToSend, Read reader, Done finished)
{
    if (asking)
        return;
    asking = true;
    sends = 0;
    ++serial;
    lastSentMs = clock.nowMs();
    pace = std::move(howToSend);
    read = std::move(reader);
    done = std::move(finished);
    timer->start(TimeoutMs);
    if (!address.isNull()) {
        sendOnce();
        return;
    }
    // A dotted address needs no lookup; QHostInfo would look its name up.
    QHostAddress literal;
    if (literal.setAddress(host)) {
        resolved(literal);
        return;
    }
    if (lookupId >= 0)
        return;
    lookupId = QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) {
        lookupId = -1;
        for (const QHostAddress& found : info.addresses()) {
            if (found.protocol() == QAbstractSocket::IPv4Protocol) {
                resolved(found);
                return;
            }
        }
        if (asking)
            finish(std::nullopt);
    });
}

void PublicStatusQuestion::resolved(const QHostAddress& found)
{
    if (found.protocol() != QAbstractSocket::IPv4Protocol || port == 0) {
        finish(std::nullopt);
        return;
    }
    address = found;
    socket.listen(address, port, this, [this](const QString& datagram) { onDatagram(datagram); });
    if (asking)
        sendOnce();
}

void PublicStatusQuestion::sendOnce()
{
    if (queuedFor == serial)
        return;
    queuedFor = serial;
    pace([this, asked = serial] {
        if (!asking || asked != serial)
            return false;
        queuedFor = 0;
        ++sends;
        lastSentMs = clock.nowMs();
        timer->start(TimeoutMs);
        socket.send(address, port, PublicStatusRequest);
        return true;
    });
}

void PublicStatusQuestion::onTimeout()
{
    if (!asking)
        return;
    // Nothing left for as long as all sends would have taken: the lookup or
    // the pacer held it back, or the pacer dropped it.
    const bool heldBack = clock.nowMs() - lastSentMs >= qint64{TimeoutMs} * MaxSends;
    if (sends >= MaxSends || heldBack) {
        finish(std::nullopt);
        return;
    }
    timer->start(TimeoutMs);
    if (!address.isNull())
        sendOnce();
}

void PublicStatusQuestion::onDatagram(const QString& datagram)
{
    if (!asking || sends == 0)
        return;
    if (std::optional<PublicStatus> answer = read(datagram))
        finish(answer);
}

void PublicStatusQuestion::finish(const std::optional<PublicStatus>& answer)
{
    asking = false;
    timer->stop();
    // A server that went silent may have moved: its name is looked up again.
    if (!answer && !address.isNull()) {
        socket.stopListening(address, port, this);
        address.clear();
    }
    const qint64 roundTripMs = answer ? clock.nowMs() - lastSentMs : -1;
    const Done finished = std::exchange(done, {});
    pace = {};
    read = {};
    finished(answer, roundTripMs);
}
