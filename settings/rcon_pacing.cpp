// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/rcon_pacing.h"

#include "settings/setting_entries.h"

RconPacing readRconPacing(const SettingsDocument& settings)
{
    return {findWholeNumber(settings, Settings::RconBurst),
            findWholeNumber(settings, Settings::RconInterval)};
}
