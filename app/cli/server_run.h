// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cli/cli_options.h"
#include "app/cli/remote_command_runner.h"
#include "link/game_profile.h"
#include "link/server_session.h"
#include "settings/rcon_pacing.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class SettingsDocument;

// The commands of one run on one server: its own channels and pacer, so runs
// on several servers go side by side, each paced for its own server.
class ServerRun : public QObject {
    Q_OBJECT

public:
    struct Target {
        QString name; // a saved server's, or empty
        QString host;
        QString port;
        RconPacing pacing;
        // The game profile's name, or AutomaticProfile.
        QString profile = AutomaticProfile.toString();

        QString address() const { return host + u':' + port; }
    };

    ServerRun(Target target, CliOptions options, QObject* parent = nullptr);

    // Asks the credential store for the server's password unless one is
    // given, then opens the channels and sends the commands.
    void start(const SettingsDocument& settings, const std::optional<QString>& password);

    const Target& target() const { return server; }
    const QList<RemoteCommandRunner::Result>& results() const { return done; }
    // Why the server could not be reached; empty when it could.
    const QString& failure() const { return openFailure; }
    // Why nothing was sent (no password, a command too long for it), or empty.
    const QString& requestFault() const { return fault; }

Q_SIGNALS:
    void answered(const RemoteCommandRunner::Result& result);
    // failure() tells whether the server could be reached at all.
    void finished();

private:
    void runWith(const QString& password);

    void finishLater();

    Target server;
    CliOptions options;
    ServerSession session;
    RemoteCommandRunner* runner = nullptr;
    QList<RemoteCommandRunner::Result> done;
    QString openFailure;
    QString fault;
};
