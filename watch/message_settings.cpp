// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/message_settings.h"

#include "settings/setting_entries.h"
#include "settings/settings_file.h"

MessageSettings readMessageSettings(const SettingsDocument& file, const WatchSettingsPlace& place)
{
    return {place.wholeNumber(file, Settings::MessagesOn) != 0,
            place.wholeNumber(file, Settings::MessagesIntervalSeconds),
            place.wholeNumber(file, Settings::MessagesShuffled) != 0};
}

QList<SettingsDocument::Entry> messageEntries(const MessageSettings& settings)
{
    return {wholeNumberEntry(Settings::MessagesOn, settings.on ? 1 : 0),
            wholeNumberEntry(Settings::MessagesIntervalSeconds, settings.intervalSeconds),
            wholeNumberEntry(Settings::MessagesShuffled, settings.shuffled ? 1 : 0)};
}

bool writeMessageSettings(SettingsDocument& file, const MessageSettings& settings)
{
    return file.setValues(messageEntries(settings));
}
