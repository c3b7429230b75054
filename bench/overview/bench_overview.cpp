// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/support/emulated_fleet_thread.h"
#include "bench/support/run_benchmarks.h"
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "link/server_heartbeat.h"
#include "settings/saved_password.h"
#include "settings/saved_servers.h"
#include "settings/settings_document.h"
#include "tests/support/memory_credential_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// One refresh of all; returns the UI thread's longest wait between two
// turns of its loop meanwhile, in ms.
double refreshOnce(ServerFleet& fleet)
{
    QEventLoop done;
    QObject::connect(&fleet, &ServerFleet::refreshed, &done, &QEventLoop::quit);
    double longestStallMs = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, &done, [&] {
        longestStallMs =
            std::max(longestStallMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    sinceTick.start();
    ticker.start();
    fleet.refreshNow();
    done.exec();
    return std::max(longestStallMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
}

void BM_OverviewRefresh(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    EmulatedFleetThread fleet(count);
    if (std::ssize(fleet.servers().servers()) != count) {
        state.SkipWithError("the fleet did not start");
        return;
    }
    QTemporaryDir folder;
    SettingsDocument settings(folder.filePath(u"ravlo.ini"_s));
    for (int index = 0; index < count; ++index) {
        SavedServer server;
        server.name = u"Server %1"_s.arg(index + 1);
        server.host = u"127.0.0.1"_s;
        server.port = fleet.servers().servers()[index]->port();
        SavedServers::save(settings, server);
    }
    // The bar shows the first of them, as after choosing it.
    settings.setValues(
        {{u"Server"_s, u"ServerIP"_s, u"127.0.0.1"_s},
         {u"Server"_s, u"ServerPort"_s, QString::number(fleet.servers().servers()[0]->port())}});
    const qint64 before = residentKib();
    ServerFleet servers(settings);
    servers.setOverviewShown(true);
    // The first refresh asks the store for every server's password.
    refreshOnce(servers);
    double longestStallMs = 0;
    for ([[maybe_unused]] auto _ : state)
        longestStallMs = std::max(longestStallMs, refreshOnce(servers));
    const qint64 growthKib = residentKib() - before;
    const auto unanswered =
        std::count_if(servers.links().cbegin(), servers.links().cend(), [](const ServerLink* link) {
            return link->heartbeat().liveness() != ServerHeartbeat::Liveness::Answering;
        });
    state.counters["stall_ms"] = longestStallMs;
    state.counters["rss_growth_kib"] = static_cast<double>(growthKib);
    state.counters["unanswered"] = static_cast<double>(unanswered);
}
BENCHMARK(BM_OverviewRefresh)
    ->Arg(10)
    ->Arg(100)
    ->Arg(500)
    ->Iterations(3)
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
