#include "settings/rcon_pacing.h"

#include "settings/setting_entries.h"

RconPacing ReadRconPacing(const QString& settingsFile)
{
    return {ReadWholeNumber(settingsFile, Settings::RconBurst),
            ReadWholeNumber(settingsFile, Settings::RconInterval)};
}
