// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class HistoryStore;
class QSqlQuery;

// Finds players in the history, every value bound as a parameter.
class HistorySearch {
public:
    // A search lists at most this many identities, the latest seen first.
    static constexpr int MaxMatches = 500;
    // A player listed by a server's latest table, if no older than this, is
    // online now.
    static constexpr qint64 OnlineWindowSeconds = qint64{10} * 60;

    explicit HistorySearch(HistoryStore& store);

    // Every identity whose colour-free name holds text (colour codes in text
    // and case ignored), whose guid is text, or whose address starts with
    // text; now (seconds since the epoch) tells who is online.
    std::optional<QList<HistoryMatch>> find(const QString& text, qint64 now);

    // The identity with its others of the same guid or address, online times
    // and penalties; none when it is gone.
    std::optional<PlayerDetails> details(qint64 identity, qint64 now);

    // The watched names as they were marked; none when they cannot be read.
    std::optional<QStringList> watchedNames();

private:
    QString nameIds(const QString& term) const;
    std::optional<QList<HistoryMatch>> matches(const QString& where, const QVariantList& values,
                                               qint64 now);
    bool run(QSqlQuery& query, const QString& sql, const QVariantList& values);

    HistoryStore& store;
};
