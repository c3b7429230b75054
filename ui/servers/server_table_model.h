// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/server_address.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

#include <optional>

class ServerFleet;
class ServerLink;

// The saved servers' links as a table, one a row, each as its latest public
// status and its heartbeat tell it. Names keep their
// colour codes for the delegate that paints them; SortRole gives each cell's
// value for sorting (numbers as numbers, the answer time as a time).
class ServerTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        Name,
        Address,
        HostName,
        Game,
        Map,
        GameType,
        Players,
        RoundTrip,
        Reach,
        LastAnswer,
        ColumnCount
    };
    static constexpr int SortRole = Qt::UserRole;
    // The saved server's name, for opening it.
    static constexpr int SavedNameRole = Qt::UserRole + 1;

    explicit ServerTableModel(const ServerFleet& fleet, QObject* parent = nullptr);

    // The bar's server, whose row is drawn in bold.
    void setCurrent(const ServerAddress& address);
    // Its row, or -1 when it is not saved.
    int currentRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void takeLinks();

    const ServerFleet& fleet;
    QList<const ServerLink*> rows;
    QHash<const ServerLink*, int> rowOf;
    std::optional<ServerAddress> current;
};
