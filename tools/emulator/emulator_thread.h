// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/emulator/game_server_emulator.h"

#include <QThread>

#include <functional>

// A game server emulator that answers from a thread of its own, as a real
// server would from another machine: the main thread's event loop then does
// only the client's work.
class EmulatorThread {
public:
    EmulatorThread();
    ~EmulatorThread();

    EmulatorThread(const EmulatorThread&) = delete;
    EmulatorThread& operator=(const EmulatorThread&) = delete;

    // Runs work on the emulator's thread and returns when it is done.
    void onServer(const std::function<void(GameServerEmulator&)>& work);

    bool isListening() const { return port != 0; }
    quint16 serverPort() const { return port; }

private:
    QThread thread;
    GameServerEmulator* emulator;
    quint16 port = 0;
};
