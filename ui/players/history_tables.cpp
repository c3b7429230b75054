// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/players/history_tables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

#include <span>

using namespace Qt::StringLiterals;

namespace {

constexpr int IdentityRole = Qt::UserRole;
constexpr int SortRole = Qt::UserRole + 1;
constexpr int WatchedColumn = 6;

// Each table's headings, translated where it is filled.
constexpr const char* MatchHeadings[] = {QT_TRANSLATE_NOOP("HistoryTables", "Name"),
                                         QT_TRANSLATE_NOOP("HistoryTables", "Server"),
                                         QT_TRANSLATE_NOOP("HistoryTables", "First seen"),
                                         QT_TRANSLATE_NOOP("HistoryTables", "Last seen"),
                                         QT_TRANSLATE_NOOP("HistoryTables", "Online now"),
                                         QT_TRANSLATE_NOOP("HistoryTables", "Penalties"),
                                         QT_TRANSLATE_NOOP("HistoryTables", "Watched")};
constexpr const char* OtherNameHeadings[] = {
    QT_TRANSLATE_NOOP("HistoryTables", "Name"), QT_TRANSLATE_NOOP("HistoryTables", "Server"),
    QT_TRANSLATE_NOOP("HistoryTables", "Guid"), QT_TRANSLATE_NOOP("HistoryTables", "Address"),
    QT_TRANSLATE_NOOP("HistoryTables", "Last seen")};
constexpr const char* PenaltyHeadings[] = {
    QT_TRANSLATE_NOOP("HistoryTables", "When"),    QT_TRANSLATE_NOOP("HistoryTables", "Server"),
    QT_TRANSLATE_NOOP("HistoryTables", "What"),    QT_TRANSLATE_NOOP("HistoryTables", "By"),
    QT_TRANSLATE_NOOP("HistoryTables", "Verdict"), QT_TRANSLATE_NOOP("HistoryTables", "Reason")};

QStringList shownHeadings(std::span<const char* const> english)
{
    QStringList shown;
    for (const char* heading : english)
        shown.append(QCoreApplication::translate("HistoryTables", heading));
    return shown;
}

// What a yes-or-no column says for yes.
QString yesText()
{
    return QCoreApplication::translate("HistoryTables", "yes");
}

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
    const QString yes = yesText();
    QList<QList<QTableWidgetItem*>> rows;
    for (const HistoryMatch& match : matches)
        rows.append({nameCell(match), textCell(match.server), timeCell(match.firstSeen),
                     timeCell(match.lastSeen), textCell(match.onlineNow ? yes : QString()),
                     numberCell(match.penalties), textCell({})});
    fill(table, shownHeadings(MatchHeadings), rows);
}

void markWatched(QTableWidget& table, const std::function<bool(const QString& sentName)>& watched)
{
    const QString yes = yesText();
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
    fill(table, shownHeadings(OtherNameHeadings), rows);
}

void fillPenalties(QTableWidget& table, const QList<PenaltyEntry>& penalties)
{
    QList<QList<QTableWidgetItem*>> rows;
    for (const PenaltyEntry& penalty : penalties)
        rows.append({timeCell(penalty.at), textCell(penalty.server), textCell(penalty.kind),
                     textCell(penalty.source), textCell(penalty.verdict),
                     textCell(penalty.reason)});
    fill(table, shownHeadings(PenaltyHeadings), rows);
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
