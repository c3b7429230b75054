// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/clock.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

struct SavedServer;
class PublicQuerySchedule;
class PublicQuerySocket;
class ServerLink;
class SettingsDocument;

// Every server of the run, each its own link: one per saved server, all of
// them there from the start, and one for an address typed into the bar that
// is not saved. One link is current: the one the windows show. Each link's
// watch runs whenever it is switched on for its server, whichever is current.
// Every link is asked for its public status once a period through one
// shared socket, the heartbeat's period, or the overview's while it is open:
// that is what the lamp and the overview both show of it.
// "[Server]" names the current server at the start; it is never read again.
class ServerFleet : public QObject {
    Q_OBJECT

public:
    // Every link's session and public question wait on clock.
    explicit ServerFleet(SettingsDocument& settings, const Clock& clock = Clock::system(),
                         QObject* parent = nullptr);
    ~ServerFleet() override;

    ServerLink& current() { return *shown; }
    const ServerLink& current() const { return *shown; }
    const QList<ServerLink*>& links() const { return all; }

    // Opens the channels of every other link whose watch is on, once its
    // password is known; the current link is opened by its windows, whose
    // session's own public question tells of it first. The public questions
    // start.
    void start();

    // The windows show the server at host:port from now on: the saved
    // server's link there, or the link for a typed address, made anew for
    // another one. currentChanged() follows unless it is already current.
    void switchTo(const QString& host, const QString& port);

    // The saved servers changed: a new one gets its link, and the link of
    // one that is no longer saved goes, unless it is current.
    void takeSavedServers();

    // The overview is open: every link is asked at its period ("[Servers]
    // RefreshSeconds", read now) instead of the heartbeat's.
    void setOverviewShown(bool shown);
    // Takes the saved servers if they changed, then asks every link now;
    // refreshed() follows once each answered or missed.
    void refreshNow();
    // The period the links are asked at while the overview is closed.
    void setHeartbeatIntervalMs(int intervalMs);
    // The shared socket's local port, 0 before its first question.
    quint16 publicQueryPort() const;

Q_SIGNALS:
    // current() is another link; the previous one is still there.
    void currentChanged();
    // A link joined the fleet; it goes with QObject::destroyed().
    void linkAdded(ServerLink& link);
    // The saved servers' links are others now.
    void linksChanged();
    // A public question of link was answered or missed.
    void publicStatusCounted(ServerLink& link);
    // Every link asked by the latest refreshNow() answered or missed.
    void refreshed();

private:
    ServerLink* add(const SavedServer& server, bool current, const QString& port = {});
    ServerLink* find(const QString& host, const QString& port) const;
    void takeSavedServersIfChanged();
    void startTalking(ServerLink& link);
    void drop(ServerLink* link);
    void applyPeriod();

    SettingsDocument& settings;
    const Clock& clock;
    QList<ServerLink*> all;
    ServerLink* shown = nullptr;
    // The link for a typed address, if there is one.
    ServerLink* typed = nullptr;
    // The settings file changed since the saved servers were last taken.
    bool serversStale = false;
    PublicQuerySocket* publicSocket;
    PublicQuerySchedule* schedule;
    bool overviewShown = false;
    int heartbeatIntervalMs;
    // Asked by the latest refreshNow() and not yet answered or missed.
    QSet<const ServerLink*> refreshing;
};
