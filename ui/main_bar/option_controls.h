// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QButtonGroup;
class QComboBox;
struct GameProfile;

// The bar's controls that show a server option: three Off/On pairs (ids 0 and
// 1) and two mode lists, each entry standing for one of the game's values.
struct OptionControls {
    QButtonGroup* cmdKillCam;
    QButtonGroup* cmdFL;
    QButtonGroup* cmdEs;
    QComboBox* cmbFF;
    QComboBox* cmbTb;
};

// Shows the options of profile's game: its values in the mode lists, none of
// them current, and every control of an option the game lacks disabled, its
// tooltip saying why.
void showProfileOptions(const OptionControls& controls, const GameProfile& profile);

// The value the server is sent for a mode list's entry.
QString modeValueOf(const QComboBox& list, int entry);

// Shown while a switch's new state is on its way: no button current.
inline constexpr int NoSwitchState = -1;

// The pair shows the current state by disabling that state's button.
void showSwitchState(QButtonGroup& pair, int state);

// The state the pair shows; NoSwitchState when none.
int switchState(const QButtonGroup& pair);

// The list shows entry as its current mode. The entry's number leads its text,
// so the start of the text stays in view even when it is wider than the field.
void showModeEntry(QComboBox& list, int entry);

// The entry ShowModeEntry last showed; -1 before any.
int shownModeEntry(const QComboBox& list);
