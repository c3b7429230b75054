// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class MessagesWindow;
class PingWatchWindow;
class QWidget;
class ServerWatch;

// The watch's two windows, each built at its first showing and afterwards
// only hidden. The watch runs whether or not they exist.
class WatchWindows : public QObject {
    Q_OBJECT

public:
    // The windows float above owner.
    WatchWindows(ServerWatch& watch, QWidget& owner);

    void showMessages();
    void showPingWatch();

private:
    ServerWatch& watch;
    QWidget& owner;
    MessagesWindow* messages = nullptr;
    PingWatchWindow* pingWatch = nullptr;
};
