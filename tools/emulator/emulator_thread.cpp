// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/emulator/emulator_thread.h"

#include <QMetaObject>

// Runs a server emulator on a thread of its own, with onServer() as the way in; the constructor
// uses it to start listening, so the port is settled before it returns.
EmulatorThread::EmulatorThread()
    : emulator(new GameServerEmulator)
{
    emulator->moveToThread(&thread);
    // Deleted on its own thread, where its sockets live.
    QObject::connect(&thread, &QThread::finished, emulator, &QObject::deleteLater);
    thread.start();
    onServer([this](GameServerEmulator& server) {
        if (server.listen())
            port = server.port();
    });
}

EmulatorThread::~EmulatorThread()
{
    thread.quit();
    thread.wait();
}

void EmulatorThread::onServer(const std::function<void(GameServerEmulator&)>& work)
{
    // Blocking keeps the referenced work alive; called from the server's own thread, it would
    // deadlock.
    QMetaObject::invokeMethod(
        emulator, [this, &work] { work(*emulator); }, Qt::BlockingQueuedConnection);
}
