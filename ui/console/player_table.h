// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/status_reader.h"

#include <QList>
#include <QString>

#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

// The player table's columns, in display order.
namespace PlayerColumn {
enum : int { Nick, Client, PbClient, Ip, Ping, Score };
} // namespace PlayerColumn

// Column widths that show a padded name and an ip:port whole; the score
// takes the rest.
void sizePlayerColumns(QTreeWidget* table);

// Replaces every row with one row per record, in record order.
void fillPlayerTable(QTreeWidget* table, const QList<PlayerRecord>& players);

// The two cells of a row that name the player in words.
struct TablePlayer {
    QString client;
    QString name;

    friend bool operator==(const TablePlayer&, const TablePlayer&) = default;
};

// The selected row, if any.
std::optional<TablePlayer> selectedPlayer(const QTreeWidget* table);

// The row showing player, if any.
QTreeWidgetItem* findPlayerRow(const QTreeWidget* table, const TablePlayer& player);

// The index in the records last filled in of the selected row; -1 when no
// row is selected.
int selectedRow(const QTreeWidget* table);
