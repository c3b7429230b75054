// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/message_settings.h"

#include "settings/setting_entries.h"
#include "settings/settings_file.h"

MessageSettings ReadMessageSettings(const SettingsDocument& file)
{
    return {ReadWholeNumber(file, Settings::MessagesOn) != 0,
            ReadWholeNumber(file, Settings::MessagesIntervalSeconds),
            ReadWholeNumber(file, Settings::MessagesShuffled) != 0};
}

bool WriteMessageSettings(SettingsDocument& file, const MessageSettings& settings)
{
    return file.setValues(
        {WholeNumberEntry(Settings::MessagesOn, settings.on ? 1 : 0),
         WholeNumberEntry(Settings::MessagesIntervalSeconds, settings.intervalSeconds),
         WholeNumberEntry(Settings::MessagesShuffled, settings.shuffled ? 1 : 0)});
}
