// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/game_profile.h"
#include "link/rcon_refusal.h"
#include "ui/main_bar/lamp_status.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTime>

#include <optional>

class LinkBinding;
class ServerFleet;
struct QueryReply;

// Reads the current server's game type, switches and modes (those its game
// has) and current map, one request after the other, into its link's state,
// which the option controls show. A refusal, a variable the server does not
// have and a request without an answer leave the value as it was.
class SettingsReadBack : public QObject {
    Q_OBJECT

public:
    explicit SettingsReadBack(ServerFleet& fleet, QObject* parent = nullptr);

    // Starts from the first request; finished() follows once every request
    // was answered or given up. A reconnect or a switch of server cancels a
    // run: it then ends without finished().
    void start();

    // How the latest run went, for the lamp.
    LampStatus outcome(const QString& server) const;

    // From start() until finished() or the cancelling reconnect.
    bool isRunning() const { return running; }

Q_SIGNALS:
    // Request step (from 1) of steps has been asked for.
    void stepStarted(qsizetype step, qsizetype steps);
    void finished();

private:
    void readNext();
    qsizetype stepCount() const { return options.size() + 1; }
    void showStatus(const QString& line);

    LinkBinding* binding;
    // The options of the server's game that it has, in reading order.
    QList<GameProfile::Option> options;
    qsizetype nextStep = 0;
    bool running = false;
    std::optional<RconRefusal> latestAnswer;
    QString mapRead;
};
