// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/status_reader.h"

#include <QString>

// What can be done to a player of the status table; the value is the
// console's button index.
enum class PlayerAction { Kick, Dump, Ban, TempBan, Screenshot, ScreenshotAll };

// The console command for an action on the player of a table row. Players are
// named by their client number; the dump names the player by the server's
// own text, with every character that cannot be quoted left out.
QString playerActionCommand(PlayerAction action, const PlayerRecord& player);
