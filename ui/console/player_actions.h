// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/console/player_table.h"

#include <QByteArray>
#include <QStringView>

#include <optional>

// The player buttons, in button order; the value is the button's index.
enum class PlayerAction { Kick, Dump, Ban, TempBan, Screenshot, ScreenshotAll };

// The datagram for an action on a player, or nothing when the player's name
// cannot be sent safely (see CanQuoteName in the link).
std::optional<QByteArray> PlayerActionPacket(PlayerAction action, QStringView password,
                                             const TablePlayer& player);

// The log text of a removing action; empty for the others, which are not
// logged.
QStringView RemovalLogText(PlayerAction action);
