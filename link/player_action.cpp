// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/player_action.h"

#include "link/game_profile.h"
#include "link/safe_text.h"

using namespace Qt::StringLiterals;

QString playerActionCommand(const GameProfile& profile, PlayerAction action,
                            const PlayerRecord& player)
{
    QString command = profile.playerCommands.at(static_cast<std::size_t>(action)).toString();
    command.replace(u"{client}"_s, QString::number(player.clientNum));
    // The anti-cheat service numbers players from 1.
    command.replace(u"{slot}"_s, QString::number(static_cast<qint64>(player.clientNum) + 1));
    // Last, so nothing in a name is taken for a placeholder.
    return command.replace(u"{name}"_s, safeName(player.name));
}
