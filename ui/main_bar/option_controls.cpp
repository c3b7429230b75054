// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/option_controls.h"

#include "link/profile_text.h"
#include "link/reply_text.h"
#include "ui/common/availability.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>

#include <limits>

namespace {

// Shown while a switch's new state is on its way: no button current.
constexpr int NoSwitchState = -1;

int wholeNumberOf(QStringView value)
{
    // Values beyond int are no state of any control anyway.
    return static_cast<int>(
        numberAtStart(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void showSwitchState(QButtonGroup& pair, int state)
{
    const QList<QAbstractButton*> buttons = pair.buttons();
    for (QAbstractButton* button : buttons)
        button->setEnabled(button != pair.button(state));
}

// The entry's number leads its text, so the start of the text stays in view
// even when it is wider than the field.
void showModeEntry(QComboBox& list, int entry)
{
    list.setCurrentIndex(entry);
    list.setEditText(list.itemText(entry));
    list.lineEdit()->setCursorPosition(0);
}

int entryOf(const QComboBox& list, const std::optional<QString>& value)
{
    if (!value)
        return -1;
    // The value as the game writes it, or read as a number the way the
    // server reads it ("2.0" is mode 2).
    const int entry = list.findData(*value);
    return entry >= 0 ? entry : list.findData(QString::number(wholeNumberOf(*value)));
}

QString missingReasonOf(const GameProfile& profile, ServerOption option)
{
    const GameProfile::Option* found = profile.option(option);
    return found ? profileText(found->missingReason) : QString();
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
}

} // namespace

void showProfileOptions(const OptionControls& controls, const GameProfile& profile)
{
    for (const OptionControl& control : controls) {
        const QString missingReason = missingReasonOf(profile, control.option);
        if (control.list) {
            fillModeList(*control.list, profile, control.option);
            showAvailability(*control.list, missingReason);
            continue;
        }
        const QList<QAbstractButton*> buttons = control.pair->buttons();
        for (QAbstractButton* button : buttons)
            showAvailability(*button, missingReason);
    }
}

void showOptionValue(const OptionControl& control, const std::optional<QString>& value)
{
    if (control.list)
        showModeEntry(*control.list, entryOf(*control.list, value));
    else
        showSwitchState(*control.pair, value ? wholeNumberOf(*value) : NoSwitchState);
}

void showOptionAwaited(const OptionControl& control, int entry)
{
    if (control.list)
        showModeEntry(*control.list, entry);
    else
        showSwitchState(*control.pair, NoSwitchState);
}

QString modeValueOf(const QComboBox& list, int entry)
{
    return list.itemData(entry).toString();
}
