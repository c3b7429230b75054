// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/game_profile.h"

#include <QString>

#include <array>
#include <optional>

class QButtonGroup;
class QComboBox;

// The bar's control of one server option: an Off/On pair (ids 0 and 1), or a
// mode list whose entries each stand for one of the game's values.
struct OptionControl {
    ServerOption option;
    QButtonGroup* pair = nullptr;
    QComboBox* list = nullptr;
};

// The one table of which control shows and sends which option; the game
// type has its dialog instead.
using OptionControls = std::array<OptionControl, 5>;

// Shows the options of profile's game: its values in the mode lists, none of
// them current, and every control of an option the game lacks disabled, its
// tooltip saying why.
void showProfileOptions(const OptionControls& controls, const GameProfile& profile);

// Shows the value the server reported: a pair shows the state by disabling
// that state's button, a list the entry of the value. None, or a value of no
// entry, shows neither.
void showOptionValue(const OptionControl& control, const std::optional<QString>& value);

// Shown while a write is on its way: a pair shows neither state, a list the
// entry picked.
void showOptionAwaited(const OptionControl& control, int entry);

// The value the server is sent for a mode list's entry.
QString modeValueOf(const QComboBox& list, int entry);
