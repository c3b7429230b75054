// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/emulator/game_dialect.h"

#include <QList>

// A full server: its status table is several datagrams long, and a
// datagram ends inside a row. Player N is named "Player N" (in colours),
// pings 48, or 400 when he is the laggy client.
inline QList<EmulatedPlayer> fortyPlayers(int laggyClient = -1)
{
    using namespace Qt::StringLiterals;
    QList<EmulatedPlayer> players;
    for (int client = 0; client < 40; ++client) {
        players.append({client, client, client == laggyClient ? u"400"_s : u"48"_s,
                        QString::number(100000 + client), u"^2Player ^7%1"_s.arg(client), 0,
                        u"198.51.100.%1:28960"_s.arg(client + 1), 1000 + client, 25000});
    }
    return players;
}
