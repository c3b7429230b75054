// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QButtonGroup;
class QComboBox;

// The bar's controls that show a server option: three Off/On pairs (ids 0 and
// 1) and two mode lists whose entry n is mode n.
struct OptionControls {
    QButtonGroup* cmdKillCam;
    QButtonGroup* cmdFL;
    QButtonGroup* cmdEs;
    QComboBox* cmbFF;
    QComboBox* cmbTb;
};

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
