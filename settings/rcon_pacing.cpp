// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/rcon_pacing.h"

#include "settings/setting_entries.h"

RconPacing readRconPacing(SettingsDocument& settings)
{
    // Written out so that users find them.
    writeDefaultsWhenAbsent(settings, {Settings::RconBurst, Settings::RconInterval});
    return {readWholeNumber(settings, Settings::RconBurst),
            readWholeNumber(settings, Settings::RconInterval)};
}
