// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/servers/servers_window.h"

#include "fleet/server_fleet.h"
#include "ui/common/window_routines.h"
#include "ui/servers/colour_name_delegate.h"
#include "ui/servers/server_table_model.h"
#include "ui_servers_window.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTimer>

namespace {

constexpr int FitAfterMs = 250;

} // namespace

ServersWindow::ServersWindow(ServerFleet& serverFleet, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ServersWindow>())
    , fleet(serverFleet)
    , model(new ServerTableModel(serverFleet))
    , sorted(new QSortFilterProxyModel(this))
    , fitLater(new QTimer(this))
{
    ui->setupUi(this);
    setUpToolWindow(this);

    model->setParent(sorted);
    sorted->setSourceModel(model);
    sorted->setSortRole(ServerTableModel::SortRole);
    ui->tblServers->setModel(sorted);
    auto* names = new ColourNameDelegate(ui->tblServers);
    ui->tblServers->setItemDelegateForColumn(ServerTableModel::Name, names);
    ui->tblServers->setItemDelegateForColumn(ServerTableModel::HostName, names);
    ui->tblServers->sortByColumn(ServerTableModel::Name, Qt::AscendingOrder);
    ui->tblServers->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->tblServers->installEventFilter(this);

    connect(ui->tblServers, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Q_EMIT openWanted(nameAt(index)); });
    connect(ui->cmdRefresh, &QPushButton::clicked, &fleet, &ServerFleet::refreshNow);
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, &fleet, &ServerFleet::refreshNow);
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
    // Another list of servers: the bar's is still the one to select.
    connect(&fleet, &ServerFleet::linksChanged, this, &ServersWindow::selectCurrent);
    fitLater->setSingleShot(true);
    fitLater->setInterval(FitAfterMs);
    connect(fitLater, &QTimer::timeout, this, &ServersWindow::fitColumns);
    connect(&fleet, &ServerFleet::publicStatusCounted, this, [this] {
        if (isVisible() && !fitLater->isActive())
            fitLater->start();
    });
}

ServersWindow::~ServersWindow() = default;

void ServersWindow::showAndRefresh()
{
    fitColumns();
    show();
    raise();
    activateWindow();
    selectCurrent();
    fleet.refreshNow();
}

void ServersWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fleet.setOverviewShown(true);
}

void ServersWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    fleet.setOverviewShown(false);
}

void ServersWindow::setCurrentServer(const ServerAddress& address)
{
    model->setCurrent(address);
    selectCurrent();
}

bool ServersWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter opens the chosen server, as a double click does.
    if (watched == ui->tblServers && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !(key->modifiers() & ~Qt::KeypadModifier)) {
            if (const QString name = nameAt(ui->tblServers->currentIndex()); !name.isEmpty())
                Q_EMIT openWanted(name);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString ServersWindow::nameAt(const QModelIndex& index) const
{
    return index.isValid() ? index.data(ServerTableModel::SavedNameRole).toString() : QString();
}

void ServersWindow::selectCurrent()
{
    const int row = model->currentRow();
    if (row >= 0)
        ui->tblServers->setCurrentIndex(sorted->mapFromSource(model->index(row, 0)));
}

// Grows, never shrinks, to show every column whole, as far as the screen
// lets it: an answer may bring a longer name.
void ServersWindow::fitColumns()
{
    QTableView* table = ui->tblServers;
    table->resizeColumnsToContents();
    const int columns = table->horizontalHeader()->length();
    const int chrome = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width() +
                       layout()->contentsMargins().left() + layout()->contentsMargins().right();
    // Shown, it grows to the right as far as the screen's edge.
    const QRect screenArea = screen()->availableGeometry();
    const int room =
        (isVisible() ? screenArea.right() - frameGeometry().left() + 1 : screenArea.width()) -
        (frameGeometry().width() - width());
    const int wanted = qMin(columns + chrome, room);
    if (wanted > width())
        resize(wanted, height());
}
