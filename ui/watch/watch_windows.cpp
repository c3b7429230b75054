// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/watch/watch_windows.h"

#include "ui/watch/messages_window.h"
#include "ui/watch/ping_watch_window.h"

namespace {

void bringUp(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

WatchWindows::WatchWindows(ServerWatch& serverWatch, QWidget& ownerWindow)
    : QObject(&ownerWindow)
    , watch(serverWatch)
    , owner(ownerWindow)
{}

void WatchWindows::showMessages()
{
    if (!messages)
        messages = new MessagesWindow(watch, &owner);
    bringUp(messages);
}

void WatchWindows::showPingWatch()
{
    if (!pingWatch)
        pingWatch = new PingWatchWindow(watch, &owner);
    bringUp(pingWatch);
}
