// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <array>

// The server options the bar shows and sets, each one variable.
enum class ServerOption { GameType, FriendlyFire, KillCam, FreeLook, SpectateEnemy, TeamBalance };

struct OptionVariable {
    ServerOption option;
    QStringView variable;
};

// In the order the bar reads them back.
inline constexpr std::array<OptionVariable, 6> OptionVariables = {{
    {ServerOption::GameType, u"g_gametype"},
    {ServerOption::FriendlyFire, u"scr_friendlyfire"},
    {ServerOption::KillCam, u"scr_killcam"},
    {ServerOption::FreeLook, u"scr_freelook"},
    {ServerOption::SpectateEnemy, u"scr_spectateenemy"},
    {ServerOption::TeamBalance, u"scr_teambalance"},
}};

constexpr QStringView variableOf(ServerOption option)
{
    for (const OptionVariable& entry : OptionVariables) {
        if (entry.option == option)
            return entry.variable;
    }
    return {};
}
