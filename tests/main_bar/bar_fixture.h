// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "link/server_heartbeat.h"
#include "link/server_session.h"
#include "settings/settings_document.h"
#include "tests/support/clock_wait.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_credential_store.h"
#include "tests/support/wire_bytes.h"
#include "tools/emulator/game_server_emulator.h"
#include "ui/main_bar/main_bar.h"
#include "watch/server_watch.h"

#include <QByteArray>
#include <QList>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// The credential store of the bars the fixtures make, in memory.
MemoryCredentialStore& testCredentialStore();

// Keeps the tests' passwords apart from the user's, starting from none, and
// turns the channel error box into a counter.
void prepareTestRun();

// The time the bar's session and its server count on: the machine's, or a
// clock of the fixture's own that moves only while the fixture waits, so
// that paced requests cost no real time and a busy machine cannot bunch
// them up on their way to the server's flood guard.
enum class FixtureTime { Real, Manual };

// The fixture's CLOCK_TRY_VERIFY and CLOCK_TRY_COMPARE: on its own clock,
// the time moves only while it waits.
#define BAR_TRY_VERIFY CLOCK_TRY_VERIFY
#define BAR_TRY_COMPARE CLOCK_TRY_COMPARE

// A bar whose settings file points at a game server of its own on 127.0.0.1,
// sending without pacing unless told otherwise.
class BarFixture {
    // First: the server and the session count on it.
    ManualClock manualClock;
    bool onManualClock;

public:
    // extraSettings is appended to the settings file (e.g. a Maps section).
    explicit BarFixture(const QString& extraSettings = {}, FixtureTime time = FixtureTime::Real);

    // Pacing for the next start(), as the settings file gives it.
    void usePacing(int burst, int intervalMs);
    // Moves the server, before the start, to port (see closedPort()), where
    // the settings file points the bar, saved as savedName too. False when
    // the port is taken.
    bool serveOn(quint16 port, const QString& savedName);

    // Builds the bar, types the password, shows the bar and waits until the
    // read-back has finished.
    bool start(const QString& password = {});
    // The same without waiting; the spy counts the read-back's end.
    std::unique_ptr<QSignalSpy> show(const QString& password = {});

    MainBar& bar() { return *window; }
    // The bar's settings document, once shown.
    SettingsDocument& settingsDocument() { return *settings; }
    // The fleet and the current server's link, once shown.
    ServerFleet& fleet() { return *servers; }
    ServerSession& session() const { return servers->current().session(); }
    ServerHeartbeat& heartbeat() { return servers->current().heartbeat(); }
    ServerWatch& serverWatch() { return servers->current().watch(); }
    template <typename T>
    T* find(const QString& name) const
    {
        return window->findChild<T*>(name);
    }
    // Requests the server saw from the bar's query or status channel, in
    // arrival order, the heartbeat's left out.
    QList<QByteArray> queryRequests() const;
    QList<QByteArray> statusRequests() const;
    // Clicks a button; one that its own workflow disables (the limits) is
    // waited for until it is enabled again, a dialog it opens until it is
    // answered. False when either did not happen.
    bool click(const QString& buttonName);
    // "Reconn." and the read-back after it; false when it did not finish.
    bool reconnect();
    // Turns the event loop until done() holds, for at most timeoutMs of the
    // fixture's time; false when it never did. The fixture's own clock moves
    // ManualStepMs after every turn of about a millisecond of real time, so
    // that the bar's own timers, which count real time, still run.
    bool waitFor(const std::function<bool()>& done, int timeoutMs);
    static constexpr int ManualStepMs = 10;

    GameServerEmulator server;
    // Runs between the fleet's making and the bar's showing.
    std::function<void(ServerFleet&)> beforeShowing;

private:
    QList<QByteArray> requestsFrom(ServerChannels::Channel channel) const;

    QTemporaryDir folder;
    std::unique_ptr<SettingsDocument> settings;
    std::unique_ptr<ServerFleet> servers;
    std::unique_ptr<MainBar> window;
};
