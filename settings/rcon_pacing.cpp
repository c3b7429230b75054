#include "rcon_pacing.h"

#include "whole_number_setting.h"

RconPacing ReadRconPacing(const QString& settingsFile)
{
    return {ReadWholeNumber(settingsFile, Settings::RconBurst),
            ReadWholeNumber(settingsFile, Settings::RconInterval)};
}
