// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QModelIndex;
class QSortFilterProxyModel;
class QTimer;
class ServerAddress;
class ServerFleet;
class ServerTableModel;

namespace Ui {
class ServersWindow;
}

// The saved servers with their live public status, in a table sorted by a
// click on a column's heading, the bar's server in bold and selected, as
// wide as its columns. It only shows the fleet's links; while it is open
// they are asked at its period. What to do with a server it leaves to the
// bar.
class ServersWindow : public QWidget {
    Q_OBJECT

public:
    explicit ServersWindow(ServerFleet& fleet, QWidget* parent = nullptr);
    ~ServersWindow() override;

    // Shows the window, beside the bar at its first showing (see
    // placeBesideBar), and asks every server afresh.
    void showAndRefresh();
    // The bar shows this server now.
    void setCurrentServer(const ServerAddress& address);

Q_SIGNALS:
    // A double click or Enter on the saved server of that name.
    void openWanted(const QString& name);
    void saveWanted();
    void renameWanted(const QString& name);
    void forgetWanted(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString nameAt(const QModelIndex& index) const;
    void selectCurrent();
    void fitColumns();

    std::unique_ptr<Ui::ServersWindow> ui;
    ServerFleet& fleet;
    ServerTableModel* model;
    QSortFilterProxyModel* sorted;
    // Hundreds of answers a second are fitted to once.
    QTimer* fitLater;
};
