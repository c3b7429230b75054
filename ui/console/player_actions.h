// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/player_action.h"

#include <QStringView>

class QButtonGroup;
struct GameProfile;

// The log text of a removing action; empty for the others, which are not
// logged.
QStringView removalLogText(PlayerAction action);

// The player buttons (ids by PlayerAction) of the actions profile's game
// lacks are disabled, their tooltips saying why; the others are enabled.
void showPlayerActions(const QButtonGroup& buttons, const GameProfile& profile);
