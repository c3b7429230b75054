// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/player_action.h"

#include <QStringView>

// The log text of a removing action; empty for the others, which are not
// logged.
QStringView removalLogText(PlayerAction action);
