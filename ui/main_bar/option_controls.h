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

// The pair shows the current state by disabling that state's button.
void ShowSwitchState(QButtonGroup& pair, int state);

// The list shows entry as its current mode. The entry's number leads its text,
// so the start of the text stays in view even when it is wider than the field.
void ShowModeEntry(QComboBox& list, int entry);
