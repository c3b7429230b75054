// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <array>

// One of the server's game types: the short code `g_gametype` holds and the
// name the user picks it by.
struct GameType {
    QStringView code;
    QStringView name;
};

// In the order of the game type list.
inline constexpr std::array<GameType, 6> GameTypes = {{
    {u"dm", u"Death Match"},
    {u"tdm", u"Team Death Match"},
    {u"re", u"Retrieval"},
    {u"bel", u"Behind Enemy Lines"},
    {u"sd", u"Search & Destroy"},
    {u"hq", u"HeadQuarters"},
}};
