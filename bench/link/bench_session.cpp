// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/game_profile.h"
#include "link/limit_variable.h"
#include "link/packets.h"
#include "link/server_session.h"
#include "tools/emulator/emulator_thread.h"

#include <QEventLoop>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

const QString Password = u"bench"_s;

// The start-up read-back, in its order: six variables, then the status.
constexpr QStringView ReadBackVariables[] = {
    u"g_gametype",   u"scr_friendlyfire",  u"scr_killcam",
    u"scr_freelook", u"scr_spectateenemy", u"scr_teambalance",
};

// Which game the server is, how it guards itself, and how the session paces
// what it sends.
struct Guard {
    const GameDialect* game = nullptr;
    FloodGuard::Mode mode;
    int burst = 1;
    int intervalMs = 0;
};

Guard stockGuard(int intervalMs)
{
    return {&GameDialect::callOfDuty(), FloodGuard::global(SendPacer::StockIntervalMs),
            SendPacer::StockBurst, intervalMs};
}

const GameProfile& quakeProfile()
{
    return *profileNamed(u"Quake III engine");
}

// A fresh server and a fresh session on it, so that every run starts with
// nothing remembered on either side.
struct GuardedRig {
    EmulatorThread server;
    ServerSession session;
    QObject context;

    GuardedRig(benchmark::State& state, const Guard& guard)
    {
        server.onServer([&guard](GameServerEmulator& emulator) {
            emulator.setGame(*guard.game);
            emulator.setPassword(Password);
            emulator.setFloodGuard(guard.mode);
        });
        session.setPacing(guard.burst, guard.intervalMs);
        session.open(u"127.0.0.1"_s, QString::number(server.serverPort()));
        if (!session.isOpen())
            state.SkipWithError("the emulator could not be reached");
    }

    // Queues the requests as the windows would and runs the event loop until
    // the last one is done.
    void run(const QList<QueryRequest>& requests)
    {
        QEventLoop done;
        for (qsizetype index = 0; index < requests.size(); ++index) {
            const bool last = index == requests.size() - 1;
            session.query(requests[index], &context, [&done, last](const QueryReply&) {
                if (last)
                    done.quit();
            });
        }
        done.exec();
    }

    qsizetype dropped()
    {
        qsizetype count = 0;
        server.onServer(
            [&count](GameServerEmulator& emulator) { count = emulator.droppedRequests(); });
        return count;
    }
};

QList<QueryRequest> readBackRequests()
{
    QList<QueryRequest> requests;
    for (QStringView variable : ReadBackVariables)
        requests.append(
            {Packets::build(Password, variable), RequestKind::Read, variable.toString()});
    requests.append({Packets::build(Password, u"status"), RequestKind::Read, {}});
    return requests;
}

QList<QueryRequest> limitWrites()
{
    QList<QueryRequest> requests;
    for (const LimitVariable& limit : LimitVariables)
        requests.append({Packets::build(Password, QString(limit.variable % u" \"20\"")),
                         RequestKind::Write, limit.variable.toString()});
    return requests;
}

// The Quake III profile's read-back: each of its options that the game has,
// then the status, in its packet form.
QList<QueryRequest> quakeReadBackRequests()
{
    const GameProfile& quake = quakeProfile();
    const auto packet = [&quake](QStringView command) -> QByteArray {
        return quake.packetHeader.toByteArray() +
               Packets::build(Password, command).mid(PacketHeaderSize);
    };
    QList<QueryRequest> requests;
    for (const GameProfile::Option& option : quake.options) {
        if (!option.variable.isEmpty())
            requests.append(
                {packet(option.variable), RequestKind::Read, option.variable.toString()});
    }
    requests.append({packet(u"status"), RequestKind::Read, {}});
    return requests;
}

void runGuarded(benchmark::State& state, const QList<QueryRequest>& requests, const Guard& guard)
{
    qsizetype dropped = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<GuardedRig>(state, guard);
        state.ResumeTiming();
        rig->run(requests);
        state.PauseTiming();
        dropped += rig->dropped();
        rig.reset();
        state.ResumeTiming();
    }
    state.counters["dropped"] =
        benchmark::Counter(static_cast<double>(dropped), benchmark::Counter::kAvgIterations);
}

// Floor: six intervals of 500 ms between the seven reads.
void BM_ReadBackStockGuard(benchmark::State& state)
{
    runGuarded(state, readBackRequests(), stockGuard(SendPacer::StockIntervalMs));
}
BENCHMARK(BM_ReadBackStockGuard)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// Everything at once: what the guard drops has to be recovered by re-sends.
void BM_ReadBackStockGuardUnpaced(benchmark::State& state)
{
    runGuarded(state, readBackRequests(), stockGuard(0));
}
BENCHMARK(BM_ReadBackStockGuardUnpaced)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Floor: eleven intervals of 500 ms between the twelve writes.
void BM_LimitsWritesStockGuard(benchmark::State& state)
{
    runGuarded(state, limitWrites(), stockGuard(SendPacer::StockIntervalMs));
}
BENCHMARK(BM_LimitsWritesStockGuard)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The open-source engine's bucket and the profile's pacing: every request
// fits the burst, so there is no interval to wait out.
void BM_ReadBackQuakeProfile(benchmark::State& state)
{
    const GameProfile& quake = quakeProfile();
    runGuarded(
        state, quakeReadBackRequests(),
        {&GameDialect::quake3(), GameDialect::quake3().floodGuard, quake.burst, quake.intervalMs});
}
BENCHMARK(BM_ReadBackQuakeProfile)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
