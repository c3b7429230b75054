// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/rcon_pacing.h"

#include "settings/setting_entries.h"

RconPacing ReadRconPacing(SettingsDocument& settings)
{
    // Written out so that users find them.
    WriteDefaultsWhenAbsent(settings, {Settings::RconBurst, Settings::RconInterval});
    return {ReadWholeNumber(settings, Settings::RconBurst),
            ReadWholeNumber(settings, Settings::RconInterval)};
}
