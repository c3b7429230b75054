// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_records.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

#include <map>
#include <optional>
#include <utility>

class HistoryStore;

// Writes what the servers answered into the history: each table in one
// transaction, every value bound as a parameter. A failed write turns the
// store off (see HistoryStore::fail) and leaves the history as it was before
// the table.
class HistoryRecorder {
public:
    // A player listed by tables no further apart than this was online all
    // the time between them.
    static constexpr qint64 MaxGapSeconds = qint64{10} * 60;

    explicit HistoryRecorder(HistoryStore& store);

    // The players of one table of server, read at `at` (seconds since the
    // epoch). A table without guids and addresses (a public answer) adds to
    // the identity last seen under the same name on that server.
    bool recordTable(const QString& server, const QList<Sighting>& players, bool namesOnly,
                     qint64 at);
    bool recordPenalty(const PenaltyRecord& penalty);
    // Removes what was last seen before `before`.
    bool prune(qint64 before);
    // Removes the identity and every one sharing its guid, with their
    // online times and penalties.
    bool forget(qint64 identity);
    // Marks the name to be watched for, or no longer; see WatchedNames.
    bool setWatched(const QString& sentName, bool watched, qint64 at);

private:
    struct Known {
        qint64 id = 0;
        qint64 lastSeen = 0;
        // When its latest online time started; 0 before the first.
        qint64 spanStarted = 0;
    };

    std::optional<std::pair<qint64, qint64>> serverRow(const QString& server);
    // How a sighting is matched to an identity of the server: by all it
    // tells, by its name as sent, or by its colour-free name in any case.
    enum class Match { Exact, SentName, SearchName };

    std::optional<Known> find(qint64 serverId, const Sighting& player, Match match);
    std::optional<qint64> insertIdentity(qint64 serverId, const Sighting& player, qint64 at);
    bool touch(const Known& identity, qint64 previousTable, qint64 at, bool isNew);
    // The statement, prepared once and kept for the next use.
    QSqlQuery& statement(const QString& sql);
    // Runs it with values bound in order; a failure turns the store off.
    bool run(QSqlQuery& query, const QVariantList& values);
    bool run(const QString& sql, const QVariantList& values);
    bool begin();
    bool finish(bool ok);

    HistoryStore& store;
    std::map<QString, QSqlQuery> statements;
};
