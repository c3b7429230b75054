// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/console/player_actions.h"

#include "link/game_profile.h"
#include "link/profile_text.h"
#include "ui/common/availability.h"

#include <QAbstractButton>
#include <QButtonGroup>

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

void showPlayerActions(const QButtonGroup& buttons, const GameProfile& profile)
{
    for (std::size_t action = 0; action < profile.playerCommands.size(); ++action) {
        if (QAbstractButton* button = buttons.button(static_cast<int>(action)))
            showAvailability(*button, profile.playerCommands[action].isEmpty()
                                          ? profileText(profile.missingActionReason)
                                          : QString());
    }
}
