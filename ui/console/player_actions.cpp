// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/console/player_actions.h"

QStringView removalLogText(PlayerAction action)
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
