// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/packets.h"
#include "link/public_status.h"
#include "link/server_session.h"
#include "tools/emulator/emulator_thread.h"

#include <QElapsedTimer>
#include <QEventLoop>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString Password = u"bench"_s;

QueryRequest gameTypeRequest()
{
    return {Packets::build(Password, u"g_gametype"), RequestKind::Read, u"g_gametype"_s};
}

// Every thread of the process, the emulator's included.
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The CPU time of every thread since cpuAtStart, per iteration, as the
// counter "process_cpu_us": unlike the wall time of a round trip, it hardly
// grows when other work on the machine delays the threads' wake-ups.
void countProcessCpu(benchmark::State& state, double cpuAtStart)
{
    state.counters["process_cpu_us"] = benchmark::Counter((processCpuSeconds() - cpuAtStart) * 1e6,
                                                          benchmark::Counter::kAvgIterations);
}

// The server's side of a run: the emulator on its thread, with an unpaced
// session open on it.
struct QueryRig {
    EmulatorThread server;
    ServerSession session;

    explicit QueryRig(benchmark::State& state)
    {
        server.onServer([](GameServerEmulator& emulator) {
            emulator.setPassword(Password);
            emulator.setFloodGuard(FloodGuard::off());
        });
        session.setPacing(SendPacer::StockBurst, 0);
        session.open(u"127.0.0.1"_s, QString::number(server.serverPort()));
        if (!server.isListening() || !session.isOpen())
            state.SkipWithError("the emulator could not be reached");
    }

    // Runs the event loop until the request is done; true when answered.
    bool query()
    {
        QEventLoop done;
        bool answered = false;
        session.query(gameTypeRequest(), &done, [&](const QueryReply& reply) {
            answered = reply.answered();
            done.quit();
        });
        done.exec();
        return answered;
    }
};

void BM_UnansweredQuery(benchmark::State& state)
{
    QueryRig rig(state);
    rig.server.onServer([](GameServerEmulator& emulator) { emulator.setSilent(true); });
    double cpuSeconds = 0;
    double wallSeconds = 0;
    for ([[maybe_unused]] auto _ : state) {
        const double cpuAtStart = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        rig.query();
        cpuSeconds += processCpuSeconds() - cpuAtStart;
        wallSeconds += static_cast<double>(wall.nsecsElapsed()) / 1e9;
    }
    state.counters["process_cpu_ms"] =
        benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["process_cpu_pct_of_wall"] = 100 * cpuSeconds / wallSeconds;
}
BENCHMARK(BM_UnansweredQuery)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_AnsweredQuery(benchmark::State& state)
{
    QueryRig rig(state);
    qint64 answers = 0;
    for ([[maybe_unused]] auto _ : state)
        answers += rig.query() ? 1 : 0;
    if (answers != state.iterations())
        state.SkipWithError("a query went unanswered");
}
BENCHMARK(BM_AnsweredQuery)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Sends request to the rig's emulator from a plain socket and waits for its
// answer, once per iteration: the floor of any round trip.
void runRawRoundTrip(benchmark::State& state, const QByteArray& request)
{
    QueryRig rig(state);
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(rig.server.serverPort());
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Bounded, so that a lost answer ends the run instead of hanging it.
    const timeval timeout{2, 0};
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0 ||
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0)
        state.SkipWithError("no socket");

    QByteArray answer(65536, Qt::Uninitialized);
    const double cpuAtStart = processCpuSeconds();
    for ([[maybe_unused]] auto _ : state) {
        if (::send(fd, request.constData(), static_cast<size_t>(request.size()), 0) < 0 ||
            ::recv(fd, answer.data(), static_cast<size_t>(answer.size()), 0) < 0) {
            state.SkipWithError("no answer");
            break;
        }
    }
    countProcessCpu(state, cpuAtStart);
    if (fd >= 0)
        ::close(fd);
}

void BM_RawUdpRoundTrip(benchmark::State& state)
{
    runRawRoundTrip(state, gameTypeRequest().packet);
}
BENCHMARK(BM_RawUdpRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

// One public status query through the session, answer read; against
// BM_PublicQueryRawUdp, the same getstatus from a plain socket.
void BM_PublicQuery(benchmark::State& state)
{
    QueryRig rig(state);
    qint64 answers = 0;
    const double cpuAtStart = processCpuSeconds();
    for ([[maybe_unused]] auto _ : state) {
        QEventLoop done;
        rig.session.requestPublicStatus(&done, [&](const std::optional<PublicStatus>& answer) {
            answers += answer ? 1 : 0;
            done.quit();
        });
        done.exec();
    }
    countProcessCpu(state, cpuAtStart);
    if (answers != state.iterations())
        state.SkipWithError("a query went unanswered");
}
BENCHMARK(BM_PublicQuery)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PublicQueryRawUdp(benchmark::State& state)
{
    runRawRoundTrip(state, PublicStatusRequest);
}
BENCHMARK(BM_PublicQueryRawUdp)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
