// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/support/widget_benchmarks.h"
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "link/server_heartbeat.h"
#include "link/server_session.h"
#include "settings/settings_document.h"
#include "settings/settings_file.h"
#include "tools/emulator/emulator_thread.h"
#include "ui/main_bar/lamp_status.h"
#include "ui/main_bar/main_bar.h"
#include "ui/main_bar/settings_read_back.h"
#include "ui/main_bar/status_lamp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int HeartbeatMs = 50;
constexpr int GiveUpMs = 30000;

// Turns the event loop until done holds; false after GiveUpMs.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > GiveUpMs)
            return false;
        QEventLoop turn;
        QTimer::singleShot(1, &turn, &QEventLoop::quit);
        turn.exec();
    }
    return true;
}

// From the first answer of a server started again on its port to the lamp
// bright, with nobody touching the bar: the heartbeat hears it, the
// read-back runs again and is accepted. The wait for the heartbeat to find
// the server gone is not counted.
void BM_ServerComesBack(benchmark::State& state)
{
    EmulatorThread server;
    const quint16 port = server.serverPort();
    const QTemporaryDir folder;
    QFile file(Settings::filePath(folder.path() + u'/'));
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no settings file");
        return;
    }
    file.write("[Server]\r\nServerIP=127.0.0.1\r\nServerPort=" + QByteArray::number(port) +
               "\r\nRconInterval=0\r\n");
    file.close();
    SettingsDocument settings(file.fileName());
    ServerFleet fleet(settings);
    fleet.setHeartbeatIntervalMs(HeartbeatMs);
    MainBar bar(fleet, settings, folder.path());
    auto* lamp = bar.findChild<StatusLamp*>(u"Led"_s);
    const auto bright = [lamp] {
        return lamp->color() == LampStatus::BrightGreen;
    };
    bar.show();
    if (!waitFor(bright)) {
        state.SkipWithError("the bar never connected");
        return;
    }
    ServerSession& session = fleet.current().session();
    QElapsedTimer sinceAnswer;
    QObject context;
    QObject::connect(&session, &ServerSession::reportedChanged, &context, [&sinceAnswer] {
        if (!sinceAnswer.isValid())
            sinceAnswer.start();
    });

    for ([[maybe_unused]] auto _ : state) {
        server.onServer([](GameServerEmulator& emulator) { emulator.stop(); });
        if (!waitFor([&] { return !bright(); })) {
            state.SkipWithError("the lamp never went dark");
            return;
        }
        sinceAnswer.invalidate();
        server.onServer([port](GameServerEmulator& emulator) { emulator.listen(port); });
        if (!waitFor(bright)) {
            state.SkipWithError("the lamp never turned bright again");
            return;
        }
        state.SetIterationTime(static_cast<double>(sinceAnswer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_ServerComesBack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
