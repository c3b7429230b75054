// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fleet/console_record.h"
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "link/server_session.h"
#include "settings/saved_servers.h"
#include "settings/setting_entries.h"
#include "settings/settings_document.h"
#include "settings/settings_file.h"
#include "tests/support/clock_wait.h"
#include "tests/support/manual_clock.h"
#include "tests/support/wire_bytes.h"
#include "tools/emulator/game_server_emulator.h"
#include "ui/console/console_window.h"
#include "watch/server_watch.h"

#include <QByteArray>
#include <QList>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// A console on a game server emulator on 127.0.0.1, the current server of a
// fleet on a settings file of its own, as the program builds them. On
// Time::Manual the server and the fleet count on a clock of the rig's own,
// which moves only while the rig waits (waitFor, CLOCK_TRY_*): the session's
// waits for an answer and the server's late answers cost no real time.
class ConsoleRig {
    // First: the server and the fleet count on it.
    ManualClock manualClock;
    bool onManualClock;

public:
    static constexpr int ReplyTimeoutMs = 3000;
    // How far the rig's own clock moves after each turn of the event loop.
    static constexpr int ManualStepMs = 10;

    enum class Time { Real, Manual };

    explicit ConsoleRig(Time time = Time::Real)
        : onManualClock(time == Time::Manual)
        , emulator(nullptr, clock())
    {}

    const Clock& clock() const { return onManualClock ? manualClock : Clock::system(); }

    // Turns the event loop until done() holds, for at most timeoutMs of the
    // rig's time; false when it never did.
    bool waitFor(const std::function<bool()>& done, int timeoutMs)
    {
        if (!onManualClock)
            return QTest::qWaitFor(done, timeoutMs);
        return waitOnClock(manualClock, done, timeoutMs, ManualStepMs);
    }

    // The console's window built with the rest, hidden, or only by the test.
    enum class Window { AtStart, Later };

    // Starts the server, opens an unpaced session to it and creates the
    // console's record and (unless later) its window hidden, as the program
    // does.
    bool start(Window window = Window::AtStart)
    {
        // The console's command history and action log go to a folder for
        // tests, never the user's own.
        QStandardPaths::setTestModeEnabled(true);
        emulator.setPassword(u"s3cret"_s);
        if (!emulator.listen())
            return false;
        settings = std::make_unique<SettingsDocument>(folder.filePath(u"ravlo.ini"_s));
        settings->setValues({textEntry(Settings::ServerIP, u"127.0.0.1"_s),
                             textEntry(Settings::ServerPort, QString::number(emulator.port()))});
        if (!savedAs.isEmpty()) {
            SavedServer saved;
            saved.name = savedAs;
            saved.host = u"127.0.0.1"_s;
            saved.port = emulator.port();
            SavedServers::save(*settings, saved);
        }
        fleet = std::make_unique<ServerFleet>(*settings, clock());
        session = &fleet->current().session();
        channels = &session->channels();
        watch = &fleet->current().watch();
        session->setPacing(1, 0);
        session->setPassword(u"s3cret"_s);
        session->open(u"127.0.0.1"_s, QString::number(emulator.port()));
        if (!session->isOpen())
            return false;
        record = std::make_unique<ConsoleRecord>(*fleet);
        if (window == Window::AtStart)
            buildWindow();
        return true;
    }

    void buildWindow() { console = std::make_unique<ConsoleWindow>(*record, *fleet, *settings); }

    // Switches the ping watch on, checking every 100 ms and removing a
    // player out of range at the first check after his warning.
    void watchPingsQuickly()
    {
        watch->setSecondLength(std::chrono::milliseconds(10));
        PingWatchSettings pings = watch->pingWatchSettings();
        pings.on = true;
        pings.checksInARow = 1;
        pings.intervalSeconds = 10;
        watch->setPingWatchSettings(pings);
    }

    // How the console's log names the server, after each line.
    QString logSuffix() const
    {
        return u" (127.0.0.1:"_s + QString::number(emulator.port()) + u')';
    }

    template <typename Control>
    Control* control(const QString& name) const
    {
        return console->findChild<Control*>(name);
    }

    // What the server received, oldest first.
    QList<QByteArray> receivedBytes() const
    {
        QList<QByteArray> bytes;
        for (const GameServerEmulator::Received& datagram : emulator.received())
            bytes.append(datagram.bytes);
        return bytes;
    }

    // Sends a marker on the query channel and waits until the server has it:
    // whatever the console sent before has arrived by then. Returns what came
    // before the marker.
    QList<QByteArray> receivedBeforeMarker()
    {
        const QByteArray marker = rconDatagram("s3cret", "marker");
        channels->send(ServerChannels::Channel::Query, marker);
        const auto arrived = [&] {
            return receivedBytes().contains(marker);
        };
        if (!waitFor(arrived, ReplyTimeoutMs))
            return {QByteArray("marker never arrived")};
        QList<QByteArray> before = receivedBytes();
        before.removeAll(marker);
        return before;
    }

    // The name the server is saved under before start(); none when empty.
    QString savedAs;
    QTemporaryDir folder;
    GameServerEmulator emulator;
    std::unique_ptr<SettingsDocument> settings;
    std::unique_ptr<ServerFleet> fleet;
    ServerSession* session = nullptr;
    ServerChannels* channels = nullptr;
    ServerWatch* watch = nullptr;
    std::unique_ptr<ConsoleRecord> record;
    std::unique_ptr<ConsoleWindow> console;
};

// The datagram the console sends for a command, with the rig's password.
inline QByteArray rconPacket(const QByteArray& command)
{
    return rconDatagram("s3cret", command);
}

// A server answer datagram as the console is given it: the four header bytes
// as Latin-1 characters, "print", then the text. The output field shows only
// the text.
inline QString answerDatagram(const QString& text)
{
    return printAnswerText(text);
}
