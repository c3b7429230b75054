// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/option_controls.h"

#include "link/game_profile.h"
#include "link/profile_text.h"
#include "ui/common/availability.h"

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

QString missingReasonOf(const GameProfile& profile, ServerOption option)
{
    const GameProfile::Option* found = profile.option(option);
    return found ? profileText(found->missingReason) : QString();
}

void showSwitchAvailability(QButtonGroup& pair, QStringView missingReason)
{
    const QList<QAbstractButton*> buttons = pair.buttons();
    for (QAbstractButton* button : buttons)
        showAvailability(*button, missingReason);
}

void fillModeList(QComboBox& list, const GameProfile& profile, ServerOption option)
{
    list.clear();
    if (const GameProfile::Option* found = profile.option(option)) {
        for (const GameProfile::OptionValue& value : found->values)
            list.addItem(profileText(value.caption), value.value.toString());
    }
    // The first entry added became current; the server has not said yet.
    showModeEntry(list, -1);
    showAvailability(list, missingReasonOf(profile, option));
}

} // namespace

void showProfileOptions(const OptionControls& controls, const GameProfile& profile)
{
    showSwitchAvailability(*controls.cmdKillCam, missingReasonOf(profile, ServerOption::KillCam));
    showSwitchAvailability(*controls.cmdFL, missingReasonOf(profile, ServerOption::FreeLook));
    showSwitchAvailability(*controls.cmdEs, missingReasonOf(profile, ServerOption::SpectateEnemy));
    fillModeList(*controls.cmbFF, profile, ServerOption::FriendlyFire);
    fillModeList(*controls.cmbTb, profile, ServerOption::TeamBalance);
}

QString modeValueOf(const QComboBox& list, int entry)
{
    return list.itemData(entry).toString();
}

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
