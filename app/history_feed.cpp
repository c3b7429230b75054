// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_feed.h"

#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "history/player_history.h"
#include "history/removal_record.h"
#include "link/server_session.h"
#include "settings/saved_password.h"
#include "settings/setting_entries.h"
#include "settings/settings_document.h"
#include "watch/server_watch.h"

HistoryFeed::HistoryFeed(PlayerHistory& playerHistory, ServerFleet& fleet, QObject* parent)
    : QObject(parent)
    , history(playerHistory)
{
    for (ServerLink* link : fleet.links())
        follow(*link);
    connect(&fleet, &ServerFleet::linkAdded, this, &HistoryFeed::follow);
}

// Each server is kept under its address's key, whichever spelling of its
// host was typed.
void HistoryFeed::follow(ServerLink& link)
{
    const QString server = link.serverAddress().key();
    ServerSession& session = link.session();
    connect(&session, &ServerSession::statusTableRead, this,
            [this, server](const QList<PlayerRecord>& players) {
                history.recordTable(server, players);
            });
    connect(
        &link, &ServerLink::publicStatusHeard, this,
        [this, server](const PublicStatus& answer) { history.recordPublicStatus(server, answer); });
    connect(
        &session, &ServerSession::playerActionAnswered, this,
        [this, server](PlayerAction action, const PlayerRecord& player, const Verdict& verdict) {
            if (const auto penalty = removalRecord(server, action, player, verdict))
                history.recordPenalty(*penalty);
        });
    connect(&link.watch(), &ServerWatch::pingKickAnswered, this,
            [this, server](const QString& name, const QString& reason, const Verdict& verdict) {
                if (const auto penalty = pingKickRecord(server, name, reason, verdict))
                    history.recordPenalty(*penalty);
            });
}

void openPlayerHistory(PlayerHistory& history, const SettingsDocument& settings)
{
    history.setRetentionDays(readWholeNumber(settings, Settings::HistoryRetentionDays));
    history.setKeepAddresses(readWholeNumber(settings, Settings::HistoryKeepAddresses) != 0);
    QString error;
    std::optional<HistoryPlace> place = HistoryPlace::fromSetting(
        readText(settings, Settings::HistoryDatabase), HistoryPlace::standardFile(), error);
    if (!place) {
        history.turnOff(error);
        return;
    }
    if (place->engine == HistoryPlace::Engine::Sqlite) {
        history.open(*place);
        return;
    }
    readDatabasePassword(place->name(), &history,
                         [&history, place = *place](const QString& password) mutable {
                             place.password = password;
                             history.open(place);
                         });
}
