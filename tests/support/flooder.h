// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QThread>
#include <QUdpSocket>

#include <array>
#include <memory>
#include <utility>

// Stands in for a server gone mad: from a thread of its own, floods both of a
// session's channels with datagrams for the given time, or until asked to
// stop (requestInterruption()).
class Flooder : public QThread {
public:
    Flooder(int seconds, QByteArray flood)
        : floodMs(seconds * 1000)
        , datagram(std::move(flood))
    {}

    quint16 bindAndReportPort()
    {
        socket = std::make_unique<QUdpSocket>();
        socket->bind(QHostAddress::LocalHost, 0);
        const quint16 port = socket->localPort();
        socket->moveToThread(this);
        return port;
    }

    void aimAt(quint16 statusPort, quint16 queryPort) { ports = {statusPort, queryPort}; }

protected:
    void run() override
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < floodMs && !isInterruptionRequested()) {
            for (const quint16 port : ports)
                socket->writeDatagram(datagram, QHostAddress::LocalHost, port);
        }
        socket.reset();
    }

private:
    int floodMs;
    QByteArray datagram;
    std::unique_ptr<QUdpSocket> socket;
    std::array<quint16, 2> ports{};
};
