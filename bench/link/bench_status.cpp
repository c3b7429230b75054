// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/packets.h"
#include "link/status_reader.h"
#include "tools/emulator/game_server_emulator.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// A full server's answer to `status`, written by the emulator in the game's
// own layout.
QString fullServerStatus()
{
    QList<GameServerEmulator::Player> players;
    for (int client = 0; client < 64; ++client) {
        GameServerEmulator::Player player;
        player.clientNum = client;
        // Scores run from -20 to 169, so the parser meets negative numbers and columns of
        // differing width.
        player.score = client * 3 - 20;
        player.ping = QString::number(20 + client);
        player.guid = QString::number(100000 + client);
        player.name = u"^1Player ^7%1"_s.arg(client);
        player.address = u"192.0.2.%1:28960"_s.arg(client + 1);
        player.qport = 1000 + client;
        players.append(player);
    }
    GameServerEmulator emulator;
    emulator.setPlayers(players);
    // The packet header and "print" line are put before the emulator's answer here, as the parser
    // is given a whole reply.
    return u"\xFF\xFF\xFF\xFFprint\n"_s + emulator.answerFor(Packets::build(u"", u"status"));
}

void BM_ParseStatus64(benchmark::State& state)
{
    // Built once outside the loop, so only the parsing is timed.
    const QString reply = fullServerStatus();
    // A parser that lost rows would look faster, so a count other than 64 ends the benchmark with
    // an error.
    if (parseStatusPlayers(reply, 4).size() != 64)
        state.SkipWithError("the fixture does not hold 64 players");
    // DoNotOptimize keeps the compiler from dropping a result nothing else uses.
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(parseStatusPlayers(reply, 4));
}
BENCHMARK(BM_ParseStatus64)->Unit(benchmark::kMicrosecond);

} // namespace
