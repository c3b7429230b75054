// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/support/emulated_fleet_thread.h"
#include "bench/support/run_benchmarks.h"
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "link/server_session.h"
#include "settings/saved_password.h"
#include "settings/settings_document.h"
#include "tests/support/memory_credential_store.h"
#include "watch/server_watch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

qsizetype openDescriptors()
{
    return QDir(u"/proc/self/fd"_s).entryList(QDir::Files | QDir::System).size();
}

// Turns the event loop for ms with nothing else to wake it.
void idleFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Turns the event loop for ms; returns the longest wait between two turns.
// The ticker that finds it wakes the loop every millisecond, and each wake
// polls every socket: so it is never on while the CPU is measured.
double longestStallIn(int ms)
{
    QEventLoop loop;
    double longestMs = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        longestMs = std::max(longestMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    sinceTick.start();
    ticker.start();
    loop.exec();
    return longestMs;
}

// The saved servers as a settings file holds them, written in one go.
void saveServers(const QString& path, const QList<quint16>& ports, const QString& watch)
{
    QByteArray text = "[PingWatch]\r\nInterval=10\r\nWarnOnly=1\r\nMaxPing=999\r\n";
    for (qsizetype index = 0; index < ports.size(); ++index) {
        text += "[SavedServer:Server " + QByteArray::number(index + 1) +
                "]\r\nHost=127.0.0.1\r\nPort=" + QByteArray::number(ports[index]) +
                "\r\nRconInterval=0\r\n";
        if (!watch.isEmpty())
            text += "PingWatchOn=" + watch.toLatin1() + "\r\n";
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

// Every link of N emulated servers talking, each with its heartbeat and its
// ping watch on: what the program costs while nobody uses it.
void BM_FleetIdle(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    EmulatedFleetThread servers(count);
    QList<quint16> ports;
    for (const auto& server : servers.servers().servers())
        ports.append(server->port());
    if (ports.size() != count) {
        state.SkipWithError("the emulated servers did not start");
        return;
    }
    QTemporaryDir folder;
    saveServers(folder.filePath(u"ravlo.ini"_s), ports, u"1"_s);
    SettingsDocument settings(folder.filePath(u"ravlo.ini"_s));
    const qint64 before = residentKib();
    const qsizetype descriptorsBefore = openDescriptors();
    ServerFleet fleet(settings);
    fleet.start();
    fleet.current().open();
    idleFor(2000);
    const auto talking = std::count_if(fleet.links().cbegin(), fleet.links().cend(),
                                       [](const ServerLink* link) { return link->isTalking(); });
    const qint64 perLinkBytes = (residentKib() - before) * 1024 / std::max(count, 1);
    double stallMs = 0;
    double processCpu = 0;
    double mainThreadCpu = 0;
    double wall = 0;
    for ([[maybe_unused]] auto _ : state) {
        const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double threadStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        QElapsedTimer elapsed;
        elapsed.start();
        idleFor(30000);
        wall += static_cast<double>(elapsed.nsecsElapsed()) / 1e9;
        processCpu += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
        mainThreadCpu += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
        // A whole period of every link's questions and checks.
        stallMs = std::max(stallMs, longestStallIn(15000));
    }
    state.counters["talking"] = static_cast<double>(talking);
    state.counters["cpu_pct_process"] = 100 * processCpu / wall;
    state.counters["cpu_pct_ui_thread"] = 100 * mainThreadCpu / wall;
    state.counters["rss_per_link_bytes"] = static_cast<double>(perLinkBytes);
    state.counters["stall_ms"] = stallMs;
    state.counters["descriptors_added"] =
        static_cast<double>(openDescriptors() - descriptorsBefore);
}
BENCHMARK(BM_FleetIdle)
    ->Arg(10)
    ->Arg(100)
    ->Arg(500)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Thousands of saved servers, none of them talking: what the fleet holds
// of them, with the overview closed (0) and open (1), every one of them
// asked meanwhile.
void BM_FleetSaved(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool overviewOpen = state.range(1) != 0;
    QTemporaryDir folder;
    QList<quint16> ports;
    for (int index = 0; index < count; ++index)
        ports.append(static_cast<quint16>(20000 + index));
    saveServers(folder.filePath(u"ravlo.ini"_s), ports, {});
    SettingsDocument settings(folder.filePath(u"ravlo.ini"_s));
    for ([[maybe_unused]] auto _ : state) {
        const qint64 before = residentKib();
        const qsizetype descriptorsBefore = openDescriptors();
        QElapsedTimer made;
        made.start();
        ServerFleet fleet(settings);
        state.counters["make_ms"] = static_cast<double>(made.elapsed());
        fleet.start();
        if (overviewOpen) {
            fleet.setOverviewShown(true);
            fleet.refreshNow();
        }
        state.counters["stall_ms"] = longestStallIn(3000);
        state.counters["descriptors_added"] =
            static_cast<double>(openDescriptors() - descriptorsBefore);
        state.counters["rss_per_server_bytes"] =
            static_cast<double>((residentKib() - before) * 1024) / count;
    }
}
BENCHMARK(BM_FleetSaved)
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // No desktop keyring: every server's password comes from memory.
    MemoryCredentialStore store;
    useCredentialStore(&store);
    return runBenchmarks(argc, argv);
}
