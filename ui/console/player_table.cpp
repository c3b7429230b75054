// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/console/player_table.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <iterator>

namespace {

constexpr int ColumnWidths[] = {150, 45, 65, 150, 45};

} // namespace

void SizePlayerColumns(QTreeWidget* table)
{
    for (int column = 0; column < static_cast<int>(std::size(ColumnWidths)); ++column)
        table->header()->resizeSection(column, ColumnWidths[column]);
    table->header()->setStretchLastSection(true);
}

void FillPlayerTable(QTreeWidget* table, const QList<PlayerRecord>& players)
{
    QList<QTreeWidgetItem*> rows;
    rows.reserve(players.size());
    for (const PlayerRecord& player : players) {
        // The anti-cheat column is never filled: the status table has no such
        // column to read it from.
        rows.append(new QTreeWidgetItem(
            QStringList{player.name, QString::number(player.clientNum), QString(), player.address,
                        player.pingIsWord() ? player.pingWord : QString::number(player.ping),
                        QString::number(player.score)}));
    }
    table->clear();
    table->addTopLevelItems(rows);
}

std::optional<TablePlayer> SelectedPlayer(const QTreeWidget* table)
{
    const QList<QTreeWidgetItem*> selected = table->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    const QTreeWidgetItem* row = selected.first();
    return TablePlayer{row->text(PlayerColumn::Client), row->text(PlayerColumn::Nick)};
}

QTreeWidgetItem* FindPlayerRow(const QTreeWidget* table, const TablePlayer& player)
{
    for (int index = 0; index < table->topLevelItemCount(); ++index) {
        QTreeWidgetItem* row = table->topLevelItem(index);
        if (TablePlayer{row->text(PlayerColumn::Client), row->text(PlayerColumn::Nick)} == player)
            return row;
    }
    return nullptr;
}
