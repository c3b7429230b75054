// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/rcon_pacing.h"

#include "settings/setting_entries.h"

RconPacing ReadRconPacing(const QString& settingsFile)
{
    // Written out so that users find them.
    WriteDefaultWhenAbsent(settingsFile, Settings::RconBurst);
    WriteDefaultWhenAbsent(settingsFile, Settings::RconInterval);
    return {ReadWholeNumber(settingsFile, Settings::RconBurst),
            ReadWholeNumber(settingsFile, Settings::RconInterval)};
}
