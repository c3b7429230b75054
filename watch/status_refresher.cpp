// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/status_refresher.h"

#include "link/game_profile.h"
#include "link/profile_text.h"
#include "link/public_status.h"
#include "link/server_session.h"
#include "settings/saved_password.h"
#include "settings/saved_servers.h"
#include "settings/setting_entries.h"
#include "settings/settings_document.h"

#include <QTimer>

#include <algorithm>
#include <utility>

// A saved server's own session, and where it was last opened to.
struct StatusRefresher::Probe {
    std::unique_ptr<ServerSession> session;
    QString host;
    quint16 port = 0;
    // The refresh that asked while its channels were still being opened, or 0.
    quint64 askWhenOpen = 0;
    // The password saved for it is masked in its answers; it is asked only
    // once that password is known.
    bool passwordKnown = false;
};

StatusRefresher::StatusRefresher(TalkingSession talking, const SettingsDocument& file,
                                 QObject* parent)
    : QObject(parent)
    , talkingSession(std::move(talking))
    , settings(file)
    , timer(new QTimer(this))
{
    connect(timer, &QTimer::timeout, this, &StatusRefresher::refreshNow);
    // Reading hundreds of saved servers takes a while: only after a change.
    connect(&settings, &SettingsDocument::changed, this, [this] { serversStale = true; });
}

StatusRefresher::~StatusRefresher() = default;

void StatusRefresher::start()
{
    refreshNow();
}

void StatusRefresher::refreshNow()
{
    // Read at every refresh, so an edited file takes effect without a restart.
    timer->start(readWholeNumber(settings, Settings::ServersRefreshSeconds) * 1000);
    if (std::exchange(serversStale, false))
        toAsk = SavedServers::read(settings);
    const QList<SavedServer>& servers = toAsk;
    takeSavedServers(servers);
    ++round;
    unanswered = servers.size();
    if (servers.isEmpty()) {
        Q_EMIT refreshed();
        return;
    }
    nextToAsk = 0;
    askSome();
}

void StatusRefresher::askSome()
{
    // A few servers a turn: opening hundreds of channels at once would hold
    // up every other event meanwhile.
    const qsizetype end = std::min(nextToAsk + AsksPerTurn, toAsk.size());
    const quint64 asking = round;
    for (; nextToAsk < end; ++nextToAsk)
        ask(toAsk[nextToAsk]);
    if (nextToAsk < toAsk.size())
        QTimer::singleShot(0, this, [this, asking] {
            if (asking == round)
                askSome();
        });
}

void StatusRefresher::takeSavedServers(const QList<SavedServer>& servers)
{
    QList<ServerStatusRow> next;
    next.reserve(servers.size());
    for (const SavedServer& server : servers) {
        const int known = indexOf(server.name);
        ServerStatusRow row = known >= 0 ? table[known] : ServerStatusRow{};
        if (row.address != server.address())
            row = ServerStatusRow{};
        row.name = server.name;
        row.address = server.address();
        next.append(row);
    }
    std::erase_if(probes, [&servers](const auto& probe) {
        return std::none_of(servers.cbegin(), servers.cend(), [&probe](const SavedServer& server) {
            return server.name == probe.first;
        });
    });
    const bool sameServers = std::equal(next.cbegin(), next.cend(), table.cbegin(), table.cend(),
                                        [](const ServerStatusRow& a, const ServerStatusRow& b) {
                                            return a.name == b.name && a.address == b.address;
                                        });
    table = std::move(next);
    if (!sameServers)
        Q_EMIT rowsReset();
}

void StatusRefresher::ask(const SavedServer& server)
{
    ServerSession* talking = talkingSession(server.address());
    if (!talking) {
        askThroughOwnSession(server);
        return;
    }
    // A session already talks to it.
    probes.erase(server.name);
    talking->requestPublicStatus(
        this,
        [this, talking, address = server.address().key(), name = server.name,
         asked = round](const std::optional<PublicStatus>& answer) {
            if (answer)
                Q_EMIT answeredThrough(address);
            take(name, answer, talking->publicStatusRoundTripMs(), asked);
        },
        SendPacer::Priority::Background);
}

void StatusRefresher::askThroughOwnSession(const SavedServer& server)
{
    Probe& probe = probes[server.name];
    if (!probe.session) {
        probe.session = std::make_unique<ServerSession>();
        ServerSession* own = probe.session.get();
        connect(own, &ServerSession::channelsOpened, this, [this, name = server.name] {
            if (const quint64 asked = std::exchange(probes.at(name).askWhenOpen, 0))
                askProbe(name, asked);
        });
        connect(own, &ServerSession::publicStatusRead, this,
                [this, name = server.name](const PublicStatus& answer) {
                    const Probe& asked = probes.at(name);
                    Q_EMIT publicStatusRead(ServerAddress(asked.host, asked.port).key(), answer);
                });
        connect(own, &ServerSession::openFailed, this, [this, name = server.name] {
            if (const quint64 asked = std::exchange(probes.at(name).askWhenOpen, 0))
                take(name, std::nullopt, -1, asked);
        });
        readServerPassword(settings, server.address(), own,
                           [this, name = server.name](const QString& saved) {
                               Probe& known = probes.at(name);
                               known.session->setSavedPassword(saved);
                               known.passwordKnown = true;
                               if (known.askWhenOpen)
                                   known.session->open(known.host, QString::number(known.port));
                           });
    }
    probe.session->setPacing(server.pacing.burst, server.pacing.intervalMs);
    if (probe.session->isOpen() && probe.host == server.host && probe.port == server.port) {
        askProbe(server.name, round);
        return;
    }
    probe.host = server.host;
    probe.port = server.port;
    probe.askWhenOpen = round;
    // A dotted address opens at once; a name is looked up first.
    if (probe.passwordKnown)
        probe.session->open(server.host, QString::number(server.port));
}

void StatusRefresher::askProbe(const QString& name, quint64 asked)
{
    ServerSession* own = probes.at(name).session.get();
    own->requestPublicStatus(this,
                             [this, own, name, asked](const std::optional<PublicStatus>& answer) {
                                 take(name, answer, own->publicStatusRoundTripMs(), asked);
                             });
}

void StatusRefresher::take(const QString& name, const std::optional<PublicStatus>& answer,
                           qint64 roundTripMs, quint64 asked)
{
    const int index = indexOf(name);
    if (index < 0)
        return;
    ServerStatusRow& row = table[index];
    if (answer) {
        row.hostName = answer->hostName();
        row.game = answer->gameName();
        row.map = answer->map();
        row.gameType = gameTypeName(name, *answer);
        row.players = answer->playerCount();
        row.maxPlayers = answer->maxClients();
        row.roundTripMs = static_cast<int>(roundTripMs);
        row.reach = ServerStatusRow::Reach::Reachable;
        row.lastAnswer = QDateTime::currentDateTime();
    } else {
        row.reach = ServerStatusRow::Reach::Unreachable;
        row.roundTripMs = -1;
    }
    Q_EMIT rowChanged(index);
    // An answer of an earlier round still tells what the server said, but
    // does not finish this one.
    if (asked == round && --unanswered == 0)
        Q_EMIT refreshed();
}

// By its name in the game's own table of types, whatever the game: the
// open-source engine says only a number; an unknown code shows as said.
QString StatusRefresher::gameTypeName(const QString& name, const PublicStatus& answer) const
{
    const auto saved =
        std::find_if(toAsk.cbegin(), toAsk.cend(),
                     [&name](const SavedServer& server) { return server.name == name; });
    const GameProfile& profile = chooseProfile(
        saved == toAsk.cend() ? AutomaticProfile : QStringView(saved->profile), answer);
    QString code = answer.gameType();
    for (const GameType& type : profile.gameTypes) {
        if (code.compare(type.code, Qt::CaseInsensitive) == 0)
            return profileText(type.name);
    }
    return code;
}

int StatusRefresher::indexOf(const QString& name) const
{
    const auto found =
        std::find_if(table.cbegin(), table.cend(),
                     [&name](const ServerStatusRow& row) { return row.name == name; });
    return found == table.cend() ? -1 : static_cast<int>(found - table.cbegin());
}

StatusRefresher::TalkingSession currentServerSession(ServerSession& session,
                                                     const SettingsDocument& settings)
{
    return [&session, &settings](const ServerAddress& address) {
        const bool current = session.isOpen() && address == SavedServers::currentAddress(settings);
        return current ? &session : nullptr;
    };
}
