// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/emulator/game_server_emulator.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

inline constexpr int ReplyTimeoutMs = 3000;

// An administrator's socket on 127.0.0.1 that keeps every answer it gets.
class Client {
public:
    explicit Client(const GameServerEmulator& emulator)
        : Client(emulator.port())
    {}

    explicit Client(quint16 port)
        : serverPort(port)
    {
        socket.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&socket, &QUdpSocket::readyRead, &socket, [this] {
            while (socket.hasPendingDatagrams())
                answers.append(socket.receiveDatagram().data());
        });
    }

    void send(const QByteArray& datagram)
    {
        socket.writeDatagram(datagram, QHostAddress::LocalHost, serverPort);
    }

    // Sends each request once the one before it has had its answer.
    bool sendInTurn(const QList<QByteArray>& requests)
    {
        for (const QByteArray& request : requests) {
            const qsizetype expected = answers.size() + 1;
            send(request);
            if (!QTest::qWaitFor([&] { return answers.size() >= expected; }, ReplyTimeoutMs))
                return false;
        }
        return true;
    }

    quint16 localPort() const { return socket.localPort(); }

    QList<QByteArray> answers;

private:
    QUdpSocket socket;
    quint16 serverPort;
};
