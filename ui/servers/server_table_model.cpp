// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/servers/server_table_model.h"

#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "link/game_profile.h"
#include "link/profile_text.h"
#include "link/server_heartbeat.h"

#include <QFont>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Translated where shown.
constexpr std::array<const char*, ServerTableModel::ColumnCount> Headings{
    QT_TRANSLATE_NOOP("ServerTableModel", "Name"),
    QT_TRANSLATE_NOOP("ServerTableModel", "Address"),
    QT_TRANSLATE_NOOP("ServerTableModel", "Server name"),
    QT_TRANSLATE_NOOP("ServerTableModel", "Game"),
    QT_TRANSLATE_NOOP("ServerTableModel", "Map"),
    QT_TRANSLATE_NOOP("ServerTableModel", "Game type"),
    QT_TRANSLATE_NOOP("ServerTableModel", "Players"),
    QT_TRANSLATE_NOOP("ServerTableModel", "Ping (ms)"),
    QT_TRANSLATE_NOOP("ServerTableModel", "Reachable"),
    QT_TRANSLATE_NOOP("ServerTableModel", "Last answer"),
};

QString countText(int count)
{
    return count < 0 ? u"?"_s : QString::number(count);
}

using Liveness = ServerHeartbeat::Liveness;

QString reachText(Liveness liveness)
{
    switch (liveness) {
    case Liveness::Answering:
        return ServerTableModel::tr("yes");
    case Liveness::Silent:
        return ServerTableModel::tr("no");
    case Liveness::NotAskedYet:
        break;
    }
    return ServerTableModel::tr("asking…");
}

// By its name in the game's own table of types, whatever the game: the
// open-source engine says only a number; an unknown code shows as said.
QString gameTypeName(const ServerLink& link, const PublicStatus& answer)
{
    const GameProfile& profile = chooseProfile(link.profileSetting(), answer);
    QString code = answer.gameType();
    for (const GameType& type : profile.gameTypes) {
        if (code.compare(type.code, Qt::CaseInsensitive) == 0)
            return profileText(type.name);
    }
    return code;
}

QVariant statusOf(const ServerLink& link, const PublicStatus& answer, int column)
{
    switch (column) {
    case ServerTableModel::HostName:
        return answer.hostName();
    case ServerTableModel::Game:
        return answer.gameName();
    case ServerTableModel::Map:
        return answer.map();
    case ServerTableModel::GameType:
        return gameTypeName(link, answer);
    case ServerTableModel::Players:
        return link.heartbeat().liveness() == Liveness::Answering
                   ? QVariant(countText(answer.playerCount()) + u'/' +
                              countText(answer.maxClients()))
                   : QVariant();
    default:
        return {};
    }
}

QVariant displayOf(const ServerLink& link, int column)
{
    const ServerHeartbeat& heartbeat = link.heartbeat();
    switch (column) {
    case ServerTableModel::Name:
        return link.name();
    case ServerTableModel::Address:
        return link.serverAddress().text();
    case ServerTableModel::RoundTrip:
        return heartbeat.roundTripMs() < 0 ? QVariant()
                                           : QVariant(static_cast<int>(heartbeat.roundTripMs()));
    case ServerTableModel::Reach:
        return reachText(heartbeat.liveness());
    case ServerTableModel::LastAnswer:
        return heartbeat.lastAnswerAt().isValid() ? heartbeat.lastAnswerAt().toString(u"HH:mm:ss"_s)
                                                  : QString();
    default: {
        const std::optional<PublicStatus>& answer = link.state().publicStatus();
        return answer ? statusOf(link, *answer, column) : QVariant();
    }
    }
}

QVariant sortValueOf(const ServerLink& link, int column)
{
    const ServerHeartbeat& heartbeat = link.heartbeat();
    switch (column) {
    case ServerTableModel::Players: {
        const std::optional<PublicStatus>& answer = link.state().publicStatus();
        return answer ? answer->playerCount() : -1;
    }
    case ServerTableModel::RoundTrip:
        // Unanswered servers sort after the slowest answer.
        return heartbeat.roundTripMs() < 0 ? std::numeric_limits<int>::max()
                                           : static_cast<int>(heartbeat.roundTripMs());
    case ServerTableModel::Reach:
        return static_cast<int>(heartbeat.liveness());
    case ServerTableModel::LastAnswer:
        return heartbeat.lastAnswerAt();
    default:
        return displayOf(link, column).toString().toLower();
    }
}

} // namespace

ServerTableModel::ServerTableModel(const ServerFleet& serverFleet, QObject* parent)
    : QAbstractTableModel(parent)
    , fleet(serverFleet)
{
    takeLinks();
    connect(&fleet, &ServerFleet::linksChanged, this, [this] {
        beginResetModel();
        takeLinks();
        endResetModel();
    });
    connect(&fleet, &ServerFleet::publicStatusCounted, this, [this](const ServerLink& link) {
        const auto found = rowOf.constFind(&link);
        if (found != rowOf.cend())
            Q_EMIT dataChanged(index(*found, 0), index(*found, ColumnCount - 1));
    });
}

// The saved servers only: an address typed into the bar has no row.
void ServerTableModel::takeLinks()
{
    rows.clear();
    rowOf.clear();
    for (const ServerLink* link : fleet.links()) {
        if (link->name().isEmpty())
            continue;
        rowOf.insert(link, static_cast<int>(rows.size()));
        rows.append(link);
    }
}

int ServerTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int ServerTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ServerTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ServerLink& link = *rows.at(index.row());
    const bool isCurrent = current && link.serverAddress() == *current;
    switch (role) {
    case Qt::DisplayRole:
        return displayOf(link, index.column());
    case SortRole:
        return sortValueOf(link, index.column());
    case SavedNameRole:
        return link.name();
    case Qt::FontRole:
        if (isCurrent) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole:
        return isCurrent ? QVariant(tr("The bar's server")) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == Players || index.column() == RoundTrip
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    default:
        return {};
    }
}

void ServerTableModel::setCurrent(const ServerAddress& address)
{
    const int before = currentRow();
    current = address;
    for (const int row : {before, currentRow()}) {
        if (row >= 0)
            Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
}

int ServerTableModel::currentRow() const
{
    for (int row = 0; current && row < rows.size(); ++row) {
        if (rows[row]->serverAddress() == *current)
            return row;
    }
    return -1;
}

QVariant ServerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return tr(Headings.at(section));
}
