// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/servers/servers_window.h"

#include "ui/common/window_routines.h"
#include "ui/servers/colour_name_delegate.h"
#include "ui/servers/server_table_model.h"
#include "ui_servers_window.h"
#include "watch/status_refresher.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>

ServersWindow::ServersWindow(StatusRefresher& statusRefresher, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ServersWindow>())
    , refresher(statusRefresher)
    , sorted(new QSortFilterProxyModel(this))
{
    ui->setupUi(this);
    setUpToolWindow(this);

    sorted->setSourceModel(new ServerTableModel(refresher, sorted));
    sorted->setSortRole(ServerTableModel::SortRole);
    ui->tblServers->setModel(sorted);
    auto* names = new ColourNameDelegate(ui->tblServers);
    ui->tblServers->setItemDelegateForColumn(ServerTableModel::Name, names);
    ui->tblServers->setItemDelegateForColumn(ServerTableModel::HostName, names);
    ui->tblServers->sortByColumn(ServerTableModel::Name, Qt::AscendingOrder);
    ui->tblServers->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    connect(ui->tblServers, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Q_EMIT openWanted(nameAt(index)); });
    connect(ui->cmdSaveServer, &QPushButton::clicked, this, &ServersWindow::saveWanted);
    connect(ui->cmdRenameServer, &QPushButton::clicked, this, [this] {
        if (const QString name = nameAt(ui->tblServers->currentIndex()); !name.isEmpty())
            Q_EMIT renameWanted(name);
    });
    connect(ui->cmdForgetServer, &QPushButton::clicked, this, [this] {
        if (const QString name = nameAt(ui->tblServers->currentIndex()); !name.isEmpty())
            Q_EMIT forgetWanted(name);
    });
    connect(ui->cmdClose, &QPushButton::clicked, this, &QWidget::hide);
}

ServersWindow::~ServersWindow() = default;

void ServersWindow::showAndRefresh()
{
    show();
    raise();
    activateWindow();
    refresher.refreshNow();
}

QString ServersWindow::nameAt(const QModelIndex& index) const
{
    return index.isValid() ? index.data(ServerTableModel::SavedNameRole).toString() : QString();
}
