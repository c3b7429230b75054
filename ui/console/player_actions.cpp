// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/console/player_actions.h"

#include "link/packets.h"
#include "link/safe_text.h"

std::optional<QByteArray> PlayerActionPacket(PlayerAction action, QStringView password,
                                             const TablePlayer& player)
{
    switch (action) {
    case PlayerAction::Kick:
        return Packets::KickPlayer(password, player.client);
    case PlayerAction::Dump:
        if (!CanQuoteName(player.name))
            return std::nullopt;
        return Packets::DumpPlayer(password, player.name);
    case PlayerAction::Ban:
        return Packets::BanPlayer(password, player.client);
    case PlayerAction::TempBan:
        return Packets::TempBanPlayer(password, player.client);
    case PlayerAction::Screenshot:
        return Packets::ScreenshotPlayer(password, player.client);
    case PlayerAction::ScreenshotAll:
        return Packets::ScreenshotAllPlayers(password);
    }
    return std::nullopt;
}

QStringView RemovalLogText(PlayerAction action)
{
    switch (action) {
    case PlayerAction::Kick:
        return u"] Admin kick: ";
    case PlayerAction::Ban:
        return u"] Admin ban: ";
    case PlayerAction::TempBan:
        return u"] Admin temp_ban: ";
    case PlayerAction::Dump:
    case PlayerAction::Screenshot:
    case PlayerAction::ScreenshotAll:
        break;
    }
    return {};
}
