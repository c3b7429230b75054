// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class ServerFleet;
class ServerSwitcher;
class ServersWindow;

// The bar's way to the overview of the saved servers: "Servers…" in the host
// field's menu and in the bar's own (which the collapsed bar offers too),
// with "Players…" beside it in the bar's.
// A double click in the overview opens that server as the switcher does.
class BarServers : public QObject {
    Q_OBJECT

public:
    // The overview marks the fleet's current server.
    BarServers(QWidget& bar, ServerSwitcher& switcher, ServerFleet& fleet);

    void showOverview();

Q_SIGNALS:
    // "Players…" in the bar's menu.
    void playersWanted();

private:
    void showMenu(const QPoint& position);

    QWidget& bar;
    ServerSwitcher& switcher;
    ServerFleet& fleet;
    QPointer<ServersWindow> overview;
};
