// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_records.h"

#include <QList>
#include <QString>

#include <functional>

class QTableWidget;

// The Players window's tables, filled from what the history found. Every
// cell sorts by its value (times by time, counts by number), and a row's
// identity is kept in its first cell.

// Name, server, first and last seen, online now, penalties, watched (see
// markWatched).
void fillMatches(QTableWidget& table, const QList<HistoryMatch>& matches);
// Says in the matches' Watched column which names are watched now.
void markWatched(QTableWidget& table, const std::function<bool(const QString& sentName)>& watched);
// The name as sent of the table's selected row; empty when none is selected.
QString selectedName(const QTableWidget& table);
// Name, server, guid, address, last seen.
void fillOtherNames(QTableWidget& table, const QList<HistoryMatch>& others);
// When, server, what, by, verdict, reason.
void fillPenalties(QTableWidget& table, const QList<PenaltyEntry>& penalties);

// The identity of the table's selected row; 0 when none is selected.
qint64 selectedIdentity(const QTableWidget& table);
