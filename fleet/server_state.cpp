// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/server_state.h"

#include <utility>

std::optional<QString> ServerState::optionValue(ServerOption option) const
{
    const auto found = options.constFind(option);
    return found == options.cend() ? std::nullopt : std::optional<QString>(*found);
}

void ServerState::setOptionValue(ServerOption option, const QString& value)
{
    options.insert(option, value);
    Q_EMIT optionsChanged();
}

void ServerState::setLatchedGameType(const std::optional<QString>& code)
{
    if (code == latched)
        return;
    latched = code;
    Q_EMIT optionsChanged();
}

std::optional<QString> ServerState::limitValue(QStringView variable) const
{
    const auto found = limits.constFind(variable.toString());
    return found == limits.cend() ? std::nullopt : std::optional<QString>(*found);
}

void ServerState::setLimitValue(QStringView variable, const QString& value)
{
    limits.insert(variable.toString(), value);
    Q_EMIT limitsChanged();
}

void ServerState::setSettingsRead(const SettingsRead& outcome)
{
    read = outcome;
}

void ServerState::forgetSettingsRead()
{
    read.reset();
}

void ServerState::setPlayers(const QList<PlayerRecord>& players, const QDateTime& readAt)
{
    table = players;
    tableReadAt = readAt;
    Q_EMIT playersChanged();
}

void ServerState::setPublicStatus(const PublicStatus& status)
{
    if (status == lastPublicStatus)
        return;
    lastPublicStatus = status;
    Q_EMIT publicStatusChanged();
    // A restart of its own (a map rotation) put the latched type in force.
    if (latched && status.gameType().compare(*latched, Qt::CaseInsensitive) == 0) {
        options.insert(ServerOption::GameType, *std::exchange(latched, std::nullopt));
        Q_EMIT optionsChanged();
    }
}
