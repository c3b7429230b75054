#pragma once

#include "player_table.h"

#include <QByteArray>
#include <QStringView>

#include <optional>

// The player buttons, in button order; the value is the button's index.
enum class PlayerAction { Kick, Dump, Ban, TempBan, Screenshot, ScreenshotAll };

// The datagram for an action on a player, or nothing when the player's name
// cannot be sent safely (see CanQuoteName).
std::optional<QByteArray> PlayerActionPacket(PlayerAction action, QStringView password,
                                             const TablePlayer& player);

// A remote player chooses their own name, and the server has no escape inside
// quotes: a double quote would end the argument early and a control character
// (a line feed, say) would start a new command.
bool CanQuoteName(QStringView name);

// The log text of a removing action; empty for the others, which are not
// logged.
QStringView RemovalLogText(PlayerAction action);
