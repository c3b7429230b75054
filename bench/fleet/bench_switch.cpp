// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/support/emulated_fleet_thread.h"
#include "bench/support/run_benchmarks.h"
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "settings/saved_password.h"
#include "settings/settings_document.h"
#include "tests/support/memory_credential_store.h"
#include "tests/support/password_writes.h"
#include "ui/console/console_window.h"
#include "ui/main_bar/main_bar.h"
#include "ui/main_bar/server_switcher.h"
#include "ui/main_bar/settings_read_back.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

const QString Password = u"bench"_s;

// Turns the event loop until done holds, for at most ms.
bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// From a pick in the saved servers to the bar and the console showing the
// other server's state, both servers known: nothing is read again.
void BM_SwitchServer(benchmark::State& state)
{
    EmulatedFleetThread servers(2,
                                [](GameServerEmulator& server) { server.setPassword(Password); });
    const quint16 alpha = servers.servers().servers().at(0)->port();
    const quint16 beta = servers.servers().servers().at(1)->port();
    saveServerPassword({u"127.0.0.1"_s, alpha}, Password, nullptr, {});
    saveServerPassword({u"127.0.0.1"_s, beta}, Password, nullptr, {});
    waitForPasswordWrites();
    QTemporaryDir folder;
    SettingsDocument settings(folder.filePath(u"ravlo.ini"_s));
    settings.setValues({{u"Server"_s, u"ServerIP"_s, u"127.0.0.1"_s},
                        {u"Server"_s, u"ServerPort"_s, QString::number(alpha)},
                        {u"SavedServer:Alpha"_s, u"Host"_s, u"127.0.0.1"_s},
                        {u"SavedServer:Alpha"_s, u"Port"_s, QString::number(alpha)},
                        {u"SavedServer:Alpha"_s, u"RconInterval"_s, u"0"_s},
                        {u"SavedServer:Beta"_s, u"Host"_s, u"127.0.0.1"_s},
                        {u"SavedServer:Beta"_s, u"Port"_s, QString::number(beta)},
                        {u"SavedServer:Beta"_s, u"RconInterval"_s, u"0"_s}});
    ServerFleet fleet(settings);
    MainBar bar(fleet, settings, SettingsLocation(folder.path() + u'/'));
    auto* readBack = bar.findChild<SettingsReadBack*>();
    auto* switcher = bar.findChild<ServerSwitcher*>();
    auto* console = &bar.consoleWindow();
    auto* table = console->findChild<QTreeWidget*>(u"lstvServer"_s);
    int finished = 0;
    QObject::connect(readBack, &SettingsReadBack::finished, &bar, [&] { ++finished; });
    bar.show();
    console->show();
    // Each server read once, with its players.
    const auto readPlayers = [&] {
        console->findChild<QPushButton*>(u"cmdPlayers"_s)->click();
        return waitFor([&] { return table->topLevelItemCount() > 0; }, 10000);
    };
    if (!waitFor([&] { return finished == 1; }, 10000) || !readPlayers()) {
        state.SkipWithError("Alpha was not read");
        return;
    }
    switcher->choose(u"Beta"_s);
    if (!waitFor([&] { return finished == 2; }, 10000) || !readPlayers()) {
        state.SkipWithError("Beta was not read");
        return;
    }
    waitFor([] { return false; }, 300);
    const qsizetype heard = servers.receivedCount();
    bool toAlpha = true;
    qint64 longestNs = 0;
    for ([[maybe_unused]] auto _ : state) {
        QElapsedTimer elapsed;
        elapsed.start();
        switcher->choose(toAlpha ? u"Alpha"_s : u"Beta"_s);
        QCoreApplication::processEvents();
        longestNs = std::max(longestNs, elapsed.nsecsElapsed());
        if (table->topLevelItemCount() == 0) {
            state.SkipWithError("the other server's players were not shown");
            return;
        }
        toAlpha = !toAlpha;
    }
    waitFor([] { return false; }, 300);
    state.counters["longest_ms"] = static_cast<double>(longestNs) / 1e6;
    state.counters["datagrams_sent"] = static_cast<double>(servers.receivedCount() - heard);
}
BENCHMARK(BM_SwitchServer)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MemoryCredentialStore store;
    useCredentialStore(&store);
    return runBenchmarks(argc, argv);
}
