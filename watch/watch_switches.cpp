// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/watch_switches.h"

#include "watch/message_settings.h"
#include "watch/ping_watch_settings.h"

// Combines two on flags, both read from the same settings file.
bool AnyWatchSwitchedOn(const QString& settingsFile)
{
    // When messages are on, the ping settings are not read.
    return ReadMessageSettings(settingsFile).on || ReadPingWatchSettings(settingsFile).on;
}
