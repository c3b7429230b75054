// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/players/history_tables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr int IdentityRole = Qt::UserRole;
constexpr int SortRole = Qt::UserRole + 1;
constexpr int WatchedColumn = 6;

// A cell that sorts by its value rather than by its text.
class SortedCell : public QTableWidgetItem {
public:
    SortedCell(const QString& text, const QVariant& sortValue)
        : QTableWidgetItem(text)
    {
        setData(SortRole, sortValue);
    }

    bool operator<(const QTableWidgetItem& other) const override
    {
        return QVariant::compare(data(SortRole), other.data(SortRole)) == QPartialOrdering::Less;
    }
};

QString timeText(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(u"yyyy-MM-dd HH:mm"_s);
}

QTableWidgetItem* textCell(const QString& text)
{
    return new SortedCell(text, text.toLower());
}

QTableWidgetItem* timeCell(qint64 seconds)
{
    return new SortedCell(timeText(seconds), seconds);
}

QTableWidgetItem* numberCell(int number)
{
    return new SortedCell(QString::number(number), number);
}

// The name as sent, which the colour delegate paints, sorted without colours.
QTableWidgetItem* nameCell(const HistoryMatch& match)
{
    auto* cell = new SortedCell(match.sentName, match.name.toLower());
    cell->setData(IdentityRole, match.identity);
    cell->setToolTip(match.name);
    return cell;
}

// Rows of cells, sorting held off while they go in.
void fill(QTableWidget& table, const QStringList& headings,
          const QList<QList<QTableWidgetItem*>>& rows)
{
    const bool sorting = table.isSortingEnabled();
    table.setSortingEnabled(false);
    table.clear();
    table.setColumnCount(static_cast<int>(headings.size()));
    table.setHorizontalHeaderLabels(headings);
    table.setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column)
            table.setItem(row, column, rows[row][column]);
    }
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table.setSortingEnabled(sorting);
}

// The first cell of the selected row, which holds the name and identity.
const QTableWidgetItem* selectedNameCell(const QTableWidget& table)
{
    const QList<QTableWidgetItem*> selected = table.selectedItems();
    return selected.isEmpty() ? nullptr : table.item(selected.first()->row(), 0);
}

} // namespace

void fillMatches(QTableWidget& table, const QList<HistoryMatch>& matches)
{
    QList<QList<QTableWidgetItem*>> rows;
    for (const HistoryMatch& match : matches)
        rows.append({nameCell(match), textCell(match.server), timeCell(match.firstSeen),
                     timeCell(match.lastSeen), textCell(match.onlineNow ? u"yes"_s : QString()),
                     numberCell(match.penalties), textCell({})});
    fill(table,
         {u"Name"_s, u"Server"_s, u"First seen"_s, u"Last seen"_s, u"Online now"_s, u"Penalties"_s,
          QCoreApplication::translate("HistoryTables", "Watched")},
         rows);
}

void markWatched(QTableWidget& table, const std::function<bool(const QString& sentName)>& watched)
{
    const QString yes = QCoreApplication::translate("HistoryTables", "yes");
    const bool sorting = table.isSortingEnabled();
    table.setSortingEnabled(false);
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString text = watched(table.item(row, 0)->text()) ? yes : QString();
        table.item(row, WatchedColumn)->setText(text);
        table.item(row, WatchedColumn)->setData(SortRole, text);
    }
    table.setSortingEnabled(sorting);
}

void fillOtherNames(QTableWidget& table, const QList<HistoryMatch>& others)
{
    QList<QList<QTableWidgetItem*>> rows;
    for (const HistoryMatch& other : others)
        rows.append({nameCell(other), textCell(other.server), textCell(other.guid),
                     textCell(other.address), timeCell(other.lastSeen)});
    fill(table, {u"Name"_s, u"Server"_s, u"Guid"_s, u"Address"_s, u"Last seen"_s}, rows);
}

void fillPenalties(QTableWidget& table, const QList<PenaltyEntry>& penalties)
{
    QList<QList<QTableWidgetItem*>> rows;
    for (const PenaltyEntry& penalty : penalties)
        rows.append({timeCell(penalty.at), textCell(penalty.server), textCell(penalty.kind),
                     textCell(penalty.source), textCell(penalty.verdict),
                     textCell(penalty.reason)});
    fill(table, {u"When"_s, u"Server"_s, u"What"_s, u"By"_s, u"Verdict"_s, u"Reason"_s}, rows);
}

QString selectedName(const QTableWidget& table)
{
    const QTableWidgetItem* cell = selectedNameCell(table);
    return cell ? cell->text() : QString();
}

qint64 selectedIdentity(const QTableWidget& table)
{
    const QTableWidgetItem* cell = selectedNameCell(table);
    return cell ? cell->data(IdentityRole).toLongLong() : 0;
}
