// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fleet/console_record.h"
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "link/server_session.h"
#include "settings/settings_document.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <memory>
#include <optional>

class ConsoleWindow;
class ServerWatch;
class QPlainTextEdit;
class QTreeWidget;

// A console wired to a server session as the main bar wires it, the session's
// channels connected to a socket on 127.0.0.1 that plays the server. Each
// call puts one datagram on the wire and lets the event loop hand it to the
// channels, as any other.
class IntakeRig {
public:
    IntakeRig();
    ~IntakeRig();

    // Empties the console's output and forgets what was decoded.
    void reset();

    // A datagram on the status channel; with playersRequested, right after a
    // click on "Get players".
    void deliverStatus(const QByteArray& bytes, bool playersRequested);

    // A datagram on the query channel while a read of variable waits: the
    // first line the read was answered with, or nothing when it let the
    // datagram pass.
    std::optional<QString> answerRead(const QByteArray& bytes, const QString& variable);

    // A datagram on the query channel while no request waits; the read that
    // follows must get its own answer. Returns whether it did.
    bool strayDatagramDropped(const QByteArray& bytes);

    // Every datagram the channels handed on, decoded, in arrival order.
    const QList<QString>& decoded() const { return datagrams; }

    QPlainTextEdit* output() const;
    QTreeWidget* playerTable() const;

    // Opens the channels afresh: every request still waiting is cancelled.
    void open();

private:
    void send(ServerChannels::Channel channel, const QByteArray& bytes);

    QUdpSocket server;
    QObject context;
    // The server watch beside the console keeps its settings here: off, as on
    // a fresh install.
    QTemporaryDir settingsFolder;
    std::unique_ptr<SettingsDocument> settings =
        std::make_unique<SettingsDocument>(settingsFolder.filePath(QStringLiteral("ravlo.ini")));
    std::unique_ptr<ServerFleet> fleet = std::make_unique<ServerFleet>(*settings);
    ServerSession& session = fleet->current().session();
    // What the console shows, held apart as the program holds it, so the
    // rig empties the output as the program does.
    std::unique_ptr<ConsoleRecord> record = std::make_unique<ConsoleRecord>(*fleet);
    std::unique_ptr<ConsoleWindow> console;
    QList<QString> datagrams;
};
