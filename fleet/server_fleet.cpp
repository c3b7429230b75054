// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/server_fleet.h"

#include "fleet/public_query_schedule.h"
#include "fleet/public_query_socket.h"
#include "fleet/server_link.h"
#include "link/server_heartbeat.h"
#include "link/server_session.h"
#include "settings/rcon_pacing.h"
#include "settings/saved_servers.h"
#include "settings/setting_entries.h"
#include "settings/settings_document.h"
#include "settings/settings_file.h"
#include "watch/server_watch.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// An address typed into the bar talks as the settings file's current
// server does.
SavedServer typedServer(const SettingsDocument& settings, const QString& host, const QString& port)
{
    SavedServer server;
    server.host = host;
    server.port = portNumber(port);
    server.profile = readText(settings, Settings::ServerProfile);
    server.pacing = readRconPacing(settings);
    return server;
}

} // namespace

ServerFleet::ServerFleet(SettingsDocument& settingsDocument, const Clock& sessionClock,
                         QObject* parent)
    : QObject(parent)
    , settings(settingsDocument)
    , clock(sessionClock)
    , publicSocket(new PublicQuerySocket(this))
    , schedule(new PublicQuerySchedule(
          sessionClock, [](ServerLink& link) { link.askPublicStatus(); }, this))
    , heartbeatIntervalMs(ServerHeartbeat::IntervalMs)
{
    const QString host = readText(settings, Settings::ServerIP);
    const QString port = readText(settings, Settings::ServerPort);
    // Of two saved at one address the first counts.
    QSet<QString> taken;
    for (const SavedServer& server : SavedServers::read(settings)) {
        const QString key = server.address().key();
        if (taken.contains(key))
            continue;
        taken.insert(key);
        add(server, !shown && server.host.compare(host, Qt::CaseInsensitive) == 0 &&
                        QString::number(server.port) == port.trimmed());
    }
    if (!shown)
        typed = add(typedServer(settings, host, port), true, port);
    schedule->spread();
    // Reading hundreds of saved servers takes a while: only after a change.
    connect(&settings, &SettingsDocument::changed, this, [this] { serversStale = true; });
}

ServerFleet::~ServerFleet() = default;

ServerLink* ServerFleet::add(const SavedServer& server, bool current, const QString& port)
{
    auto* link = new ServerLink(server, settings, *publicSocket, current, port, clock, this);
    all.append(link);
    if (current)
        shown = link;
    // Nothing is asked of an address with no host or port.
    if (!link->serverAddress().isNull())
        schedule->add(*link);
    // Its session asked it itself: its next turn is a period later.
    connect(&link->session(), &ServerSession::publicStatusRead, schedule,
            [this, link] { schedule->postpone(*link); });
    connect(link, &ServerLink::publicStatusCounted, this, [this, link] {
        Q_EMIT publicStatusCounted(*link);
        if (refreshing.remove(link) && refreshing.isEmpty())
            Q_EMIT refreshed();
    });
    // The phrase file is one for every server.
    connect(&link->watch(), &ServerWatch::phrasesChanged, this,
            [this, link](const QStringList& phrases) {
                for (ServerLink* other : std::as_const(all)) {
                    if (other != link)
                        other->watch().takePhrases(phrases);
                }
            });
    Q_EMIT linkAdded(*link);
    return link;
}

ServerLink* ServerFleet::find(const QString& host, const QString& port) const
{
    const auto found = std::find_if(all.cbegin(), all.cend(),
                                    [&](const ServerLink* link) { return link->isAt(host, port); });
    return found == all.cend() ? nullptr : *found;
}

void ServerFleet::start()
{
    // Its windows open it, and its session asks first.
    schedule->postpone(*shown);
    for (ServerLink* link : std::as_const(all)) {
        if (link != shown && (link->watch().messagesRunning() || link->watch().pingWatchRunning()))
            startTalking(*link);
    }
}

void ServerFleet::startTalking(ServerLink& link)
{
    link.fetchPassword(&link, [&link] { link.open(); });
}

void ServerFleet::takeSavedServersIfChanged()
{
    if (std::exchange(serversStale, false))
        takeSavedServers();
}

void ServerFleet::switchTo(const QString& host, const QString& port)
{
    takeSavedServersIfChanged();
    if (shown->isAt(host, port))
        return;
    ServerLink* previous = shown;
    ServerLink* next = find(host, port);
    if (!next) {
        // One typed address at a time: the one left goes with its watch.
        if (typed && typed != previous)
            drop(typed);
        next = typed = add(typedServer(settings, host, port), false, port);
    }
    shown = next;
    // The previous server's watch lets go of the current server's places
    // before the next one takes them.
    previous->setCurrent(false);
    next->setCurrent(true);
    Q_EMIT currentChanged();
    if (previous == typed && previous != shown) {
        drop(previous);
        typed = nullptr;
    }
}

void ServerFleet::takeSavedServers()
{
    serversStale = false;
    // By address: thousands of saved servers are matched in one pass.
    QHash<QString, ServerLink*> known;
    for (ServerLink* link : std::as_const(all))
        known.insert(link->serverAddress().key(), link);
    QSet<QString> saved;
    for (const SavedServer& server : SavedServers::read(settings)) {
        const QString key = server.address().key();
        if (saved.contains(key))
            continue;
        saved.insert(key);
        if (ServerLink* link = known.value(key)) {
            link->setName(server.name);
            if (link == typed)
                typed = nullptr;
            continue;
        }
        add(server, false);
    }
    const auto stillSaved = [&saved](const ServerLink* link) {
        return saved.contains(link->serverAddress().key());
    };
    // A current server no longer saved is the typed one now.
    if (!stillSaved(shown))
        typed = shown;
    for (ServerLink* link : QList<ServerLink*>(all)) {
        if (link != shown && !stillSaved(link))
            drop(link);
    }
    if (typed && typed != shown)
        typed = nullptr;
    schedule->spread();
    Q_EMIT linksChanged();
}

void ServerFleet::drop(ServerLink* link)
{
    all.removeOne(link);
    schedule->remove(*link);
    link->disconnect(this);
    link->session().disconnect(schedule);
    link->deleteLater();
    if (refreshing.remove(link) && refreshing.isEmpty())
        Q_EMIT refreshed();
}

void ServerFleet::setOverviewShown(bool isShown)
{
    overviewShown = isShown;
    applyPeriod();
}

void ServerFleet::setHeartbeatIntervalMs(int intervalMs)
{
    heartbeatIntervalMs = intervalMs;
    applyPeriod();
}

void ServerFleet::applyPeriod()
{
    schedule->setPeriodMs(overviewShown
                              ? readWholeNumber(settings, Settings::ServersRefreshSeconds) * 1000
                              : heartbeatIntervalMs);
}

void ServerFleet::refreshNow()
{
    takeSavedServersIfChanged();
    // Read at every refresh, so an edited file takes effect without a restart.
    applyPeriod();
    refreshing.clear();
    for (const ServerLink* link : std::as_const(all)) {
        if (!link->serverAddress().isNull())
            refreshing.insert(link);
    }
    if (refreshing.isEmpty()) {
        Q_EMIT refreshed();
        return;
    }
    schedule->askAllNow();
}

quint16 ServerFleet::publicQueryPort() const
{
    return publicSocket->localPort();
}
