// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/saved_servers.h"
#include "settings/settings_document.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// One read of every saved server, as the overview, the server switcher and
// ravlo-cli --list do, from a file that holds N of them.
void BM_ReadSavedServers(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    SettingsDocument settings(folder.filePath(u"ravlo.ini"_s));
    for (int index = 0; index < count; ++index) {
        SavedServer server;
        server.name = u"Server %1"_s.arg(index + 1);
        server.host = u"192.0.2.%1"_s.arg(index % 250 + 1);
        server.port = static_cast<quint16>(28960 + index);
        server.pacing = {10, 1000};
        if (!SavedServers::save(settings, server).made) {
            state.SkipWithError("the settings file could not be written");
            return;
        }
    }
    qsizetype servers = 0;
    for ([[maybe_unused]] auto _ : state)
        servers = SavedServers::read(settings).size();
    if (servers != count)
        state.SkipWithError("a saved server was not read back");
}
BENCHMARK(BM_ReadSavedServers)
    ->Arg(10)
    ->Arg(100)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
