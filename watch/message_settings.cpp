// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/message_settings.h"

#include "settings/setting_entries.h"
#include "settings/settings_file.h"

MessageSettings ReadMessageSettings(const QString& settingsFile)
{
    return {ReadWholeNumber(settingsFile, Settings::MessagesOn) != 0,
            ReadWholeNumber(settingsFile, Settings::MessagesIntervalSeconds),
            ReadWholeNumber(settingsFile, Settings::MessagesShuffled) != 0};
}

bool WriteMessageSettings(const QString& settingsFile, const MessageSettings& settings)
{
    return WriteWholeNumber(settingsFile, Settings::MessagesOn, settings.on ? 1 : 0) &&
           WriteWholeNumber(settingsFile, Settings::MessagesIntervalSeconds,
                            settings.intervalSeconds) &&
           WriteWholeNumber(settingsFile, Settings::MessagesShuffled, settings.shuffled ? 1 : 0);
}
