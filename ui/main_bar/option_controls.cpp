// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/option_controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>

void ShowSwitchState(QButtonGroup& pair, int state)
{
    const QList<QAbstractButton*> buttons = pair.buttons();
    for (QAbstractButton* button : buttons)
        button->setEnabled(true);
    if (QAbstractButton* current = pair.button(state))
        current->setEnabled(false);
}

void ShowModeEntry(QComboBox& list, int entry)
{
    list.setCurrentIndex(entry);
    list.setEditText(list.itemText(entry));
    list.lineEdit()->setCursorPosition(0);
}
