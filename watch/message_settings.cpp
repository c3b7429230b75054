// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/message_settings.h"

#include "settings/setting_entries.h"
#include "settings/settings_file.h"

MessageSettings readMessageSettings(const SettingsDocument& file)
{
    return {readWholeNumber(file, Settings::MessagesOn) != 0,
            readWholeNumber(file, Settings::MessagesIntervalSeconds),
            readWholeNumber(file, Settings::MessagesShuffled) != 0};
}

bool writeMessageSettings(SettingsDocument& file, const MessageSettings& settings)
{
    return file.setValues(
        {wholeNumberEntry(Settings::MessagesOn, settings.on ? 1 : 0),
         wholeNumberEntry(Settings::MessagesIntervalSeconds, settings.intervalSeconds),
         wholeNumberEntry(Settings::MessagesShuffled, settings.shuffled ? 1 : 0)});
}
