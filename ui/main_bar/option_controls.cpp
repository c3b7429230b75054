// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/option_controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>

void showSwitchState(QButtonGroup& pair, int state)
{
    const QList<QAbstractButton*> buttons = pair.buttons();
    for (QAbstractButton* button : buttons)
        button->setEnabled(true);
    if (QAbstractButton* current = pair.button(state))
        current->setEnabled(false);
}

namespace {

// A user's pick changes the list's index before its write is answered; this
// keeps what the server had, to show again if the write is not taken.
constexpr char ShownEntryProperty[] = "shownModeEntry";

} // namespace

int switchState(const QButtonGroup& pair)
{
    const QList<QAbstractButton*> buttons = pair.buttons();
    for (QAbstractButton* button : buttons) {
        if (!button->isEnabled())
            return pair.id(button);
    }
    return NoSwitchState;
}

int shownModeEntry(const QComboBox& list)
{
    const QVariant shown = list.property(ShownEntryProperty);
    return shown.isValid() ? shown.toInt() : -1;
}

void showModeEntry(QComboBox& list, int entry)
{
    list.setProperty(ShownEntryProperty, entry);
    list.setCurrentIndex(entry);
    list.setEditText(list.itemText(entry));
    list.lineEdit()->setCursorPosition(0);
}
