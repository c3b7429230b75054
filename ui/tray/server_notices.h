// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class ServerFleet;
class ServerLink;
class SettingsDocument;

// What the admin is told of while looking elsewhere, for every server of the
// fleet: one stops answering, answers again, the ping watch kicks a player,
// a watched name comes onto it, or something the user asked for was refused
// out of sight. Each kind can be
// switched off in the settings file ("[Notifications]"); one happening is
// told once.
class ServerNotices : public QObject {
    Q_OBJECT

public:
    enum class Kind { ServerSilent, ServerBack, PingKick, Refusal, WatchedJoin };

    ServerNotices(ServerFleet& fleet, SettingsDocument& settings, QObject* parent = nullptr);

    bool isOn(Kind kind) const;
    void setOn(Kind kind, bool on);

    // A refusal the user's window did not show.
    void tellRefusal(const QString& reason);
    // A watched name (as shown, colour-free) came onto the server at
    // addressKey (ServerAddress::key()).
    void tellWatchedJoin(const QString& addressKey, const QString& name);

Q_SIGNALS:
    void notice(ServerNotices::Kind kind, const QString& title, const QString& text);

private:
    void follow(ServerLink& link);
    void tell(Kind kind, const QString& title, const QString& text);

    ServerFleet& fleet;
    SettingsDocument& settings;
    // The links told of as silent, until they answer again.
    QSet<const ServerLink*> silent;
};
