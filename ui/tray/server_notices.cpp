// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tray/server_notices.h"

#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "link/server_address.h"
#include "link/server_heartbeat.h"
#include "settings/setting_entries.h"
#include "settings/settings_file.h"
#include "watch/server_watch.h"

#include <QTime>

using namespace Qt::StringLiterals;

namespace {

const Settings::WholeNumberKey& keyOf(ServerNotices::Kind kind)
{
    switch (kind) {
    case ServerNotices::Kind::ServerSilent:
        return Settings::NotifyServerSilent;
    case ServerNotices::Kind::ServerBack:
        return Settings::NotifyServerBack;
    case ServerNotices::Kind::PingKick:
        return Settings::NotifyPingKick;
    case ServerNotices::Kind::WatchedJoin:
        return Settings::NotifyWatchedJoin;
    case ServerNotices::Kind::Refusal:
        break;
    }
    return Settings::NotifyRefusal;
}

QString nameOf(const ServerLink& link)
{
    return link.name().isEmpty() ? link.address() : u"%1 (%2)"_s.arg(link.name(), link.address());
}

} // namespace

ServerNotices::ServerNotices(ServerFleet& serverFleet, SettingsDocument& settingsDocument,
                             QObject* parent)
    : QObject(parent)
    , fleet(serverFleet)
    , settings(settingsDocument)
{
    for (ServerLink* link : fleet.links())
        follow(*link);
    connect(&fleet, &ServerFleet::linkAdded, this, &ServerNotices::follow);
}

bool ServerNotices::isOn(Kind kind) const
{
    return readWholeNumber(settings, keyOf(kind)) != 0;
}

void ServerNotices::setOn(Kind kind, bool on)
{
    writeWholeNumber(settings, keyOf(kind), on ? 1 : 0);
}

void ServerNotices::tellRefusal(const QString& reason)
{
    tell(Kind::Refusal, tr("Refused"), reason);
}

// The server as the user named it when saving it, else its address.
void ServerNotices::tellWatchedJoin(const QString& addressKey, const QString& name)
{
    QString server = addressKey;
    for (const ServerLink* link : fleet.links()) {
        if (link->serverAddress().key() == addressKey) {
            server = link->name().isEmpty() ? link->address() : link->name();
            break;
        }
    }
    tell(Kind::WatchedJoin, tr("A watched name joined"), tr("%1 joined %2").arg(name, server));
}

void ServerNotices::follow(ServerLink& link)
{
    connect(&link.heartbeat(), &ServerHeartbeat::silent, this, [this, &link](QTime since) {
        if (silent.contains(&link))
            return;
        silent.insert(&link);
        tell(Kind::ServerSilent, tr("A server stopped answering"),
             tr("%1 has not answered since %2").arg(nameOf(link), since.toString(u"HH:mm:ss"_s)));
    });
    connect(&link.heartbeat(), &ServerHeartbeat::answeredAgain, this, [this, &link] {
        if (!silent.remove(&link))
            return;
        tell(Kind::ServerBack, tr("A server answers again"),
             tr("%1 answers again").arg(nameOf(link)));
    });
    connect(&link.watch(), &ServerWatch::playerKicked, this, [this, &link](const QString& name) {
        tell(Kind::PingKick, tr("Ping watch kick"),
             tr("The ping watch kicked %1 from %2").arg(name, nameOf(link)));
    });
    connect(&link, &QObject::destroyed, this, [this, gone = &link] { silent.remove(gone); });
}

void ServerNotices::tell(Kind kind, const QString& title, const QString& text)
{
    if (isOn(kind))
        Q_EMIT notice(kind, title, text);
}
