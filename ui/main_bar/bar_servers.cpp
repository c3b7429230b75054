// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/bar_servers.h"

#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "ui/main_bar/server_switcher.h"
#include "ui/servers/servers_window.h"

#include <QMenu>
#include <QWidget>

using namespace Qt::StringLiterals;

BarServers::BarServers(QWidget& barWindow, ServerSwitcher& serverSwitcher, ServerFleet& serverFleet)
    : QObject(&barWindow)
    , bar(barWindow)
    , switcher(serverSwitcher)
    , fleet(serverFleet)
{
    connect(&fleet, &ServerFleet::currentChanged, this, [this] {
        if (overview)
            overview->setCurrentServer(fleet.current().serverAddress());
    });
    connect(&switcher, &ServerSwitcher::overviewWanted, this, &BarServers::showOverview);
    connect(&switcher, &ServerSwitcher::listChanged, &fleet, &ServerFleet::refreshNow);
    bar.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&bar, &QWidget::customContextMenuRequested, this, &BarServers::showMenu);
}

void BarServers::showOverview()
{
    if (!overview) {
        overview = new ServersWindow(fleet, &bar);
        overview->setObjectName(u"ServersWindow"_s);
        connect(overview, &ServersWindow::openWanted, &switcher, &ServerSwitcher::choose);
        // Its dialogs and refusals come over the overview.
        connect(overview, &ServersWindow::saveWanted, &switcher,
                [this] { switcher.askToSave(overview); });
        connect(overview, &ServersWindow::renameWanted, &switcher,
                [this](const QString& name) { switcher.askToRename(name, overview); });
        connect(overview, &ServersWindow::forgetWanted, &switcher,
                [this](const QString& name) { switcher.forget(name, overview); });
    }
    overview->setCurrentServer(fleet.current().serverAddress());
    overview->showAndRefresh();
}

void BarServers::showMenu(const QPoint& position)
{
    auto* menu = new QMenu(&bar);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Servers…"), this, &BarServers::showOverview);
    menu->addAction(tr("Players…"), this, &BarServers::playersWanted);
    menu->addAction(tr("Save server…"), &switcher, [this] { switcher.askToSave(); });
    menu->addAction(tr("Forget server"), &switcher, &ServerSwitcher::forgetCurrent);
    menu->popup(bar.mapToGlobal(position));
}
