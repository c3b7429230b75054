// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlError>

#include <optional>

class QSqlDatabase;

enum class HistoryDialect { Sqlite, Postgres };

// The history's tables, their version and the steps from each version to the
// next, the same for both engines but for a few words of their SQL.
namespace HistorySchema {

// The version this program writes; a database of a later one is left alone.
inline constexpr int Version = 2;

struct Outcome {
    enum class Kind { Ready, Newer, Failed };

    Kind kind = Kind::Failed;
    // The version the database held before: 0 for a new one.
    int foundVersion = 0;
    QSqlError error;
};

// The version the database holds: 0 for a new one; none, with error set,
// when it cannot be read.
std::optional<int> readVersion(QSqlDatabase& database, QSqlError& error);

// Reads the database's version and brings it up to Version, one step per
// transaction; a database of a later version is not touched.
Outcome prepare(QSqlDatabase& database, HistoryDialect dialect);

} // namespace HistorySchema
