// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <span>

using namespace Qt::StringLiterals;

namespace {

// {key} and {int} stand for the engine's words for an id column and a whole
// number; a statement starting with "SQLITE " or "POSTGRES " is run only on
// that engine.
// A long statement is written as adjacent literals on purpose.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
constexpr QStringView FirstVersion[] = {
    u"CREATE TABLE history_meta (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
    u"CREATE TABLE servers (id {key}, address TEXT NOT NULL UNIQUE, "
    u"last_table_at {int} NOT NULL DEFAULT 0)",
    u"CREATE TABLE identities (id {key}, server_id {int} NOT NULL, name TEXT NOT NULL, "
    u"search_name TEXT NOT NULL, guid TEXT NOT NULL, ip TEXT NOT NULL, first_seen {int} NOT NULL, "
    u"last_seen {int} NOT NULL, times_seen {int} NOT NULL, span_started {int} NOT NULL DEFAULT 0, "
    u"UNIQUE (server_id, name, guid, ip))",
    u"CREATE INDEX identities_guid ON identities (guid) WHERE guid <> ''",
    u"SQLITE CREATE INDEX identities_ip ON identities (ip) WHERE ip <> ''",
    u"POSTGRES CREATE INDEX identities_ip ON identities (ip text_pattern_ops) WHERE ip <> ''",
    // Found by their identity only: no row id and no index of their own.
    u"SQLITE CREATE TABLE online_spans (identity_id {int} NOT NULL, started {int} NOT NULL, "
    u"ended {int} NOT NULL, PRIMARY KEY (identity_id, started)) WITHOUT ROWID",
    u"POSTGRES CREATE TABLE online_spans (identity_id {int} NOT NULL, started {int} NOT NULL, "
    u"ended {int} NOT NULL, PRIMARY KEY (identity_id, started))",
    u"CREATE TABLE penalties (id {key}, server_id {int} NOT NULL, identity_id {int}, at {int} NOT "
    u"NULL, "
    u"kind TEXT NOT NULL, source TEXT NOT NULL, name TEXT NOT NULL, guid TEXT NOT NULL, "
    u"ip TEXT NOT NULL, reason TEXT NOT NULL, verdict TEXT NOT NULL, done {int} NOT NULL)",
    u"CREATE INDEX penalties_identity ON penalties (identity_id)",
    // A name part is found through an index of its trigrams; the names
    // stay in identities only.
    u"SQLITE CREATE VIRTUAL TABLE identity_names USING fts5(search_name, content='identities', "
    u"content_rowid='id', tokenize='trigram', detail='none')",
    u"SQLITE CREATE TRIGGER identity_names_insert AFTER INSERT ON identities BEGIN "
    u"INSERT INTO identity_names (rowid, search_name) VALUES (new.id, new.search_name); END",
    u"SQLITE CREATE TRIGGER identity_names_delete AFTER DELETE ON identities BEGIN "
    u"INSERT INTO identity_names (identity_names, rowid, search_name) "
    u"VALUES ('delete', old.id, old.search_name); END",
};
// NOLINTEND(bugprone-suspicious-missing-comma)

// The names the admin watches for, each under its colour-free lower-case form.
constexpr QStringView SecondVersion[] = {
    u"CREATE TABLE watched_names (search_name TEXT PRIMARY KEY, name TEXT NOT NULL, "
    u"added {int} NOT NULL)",
};

// Index i takes version i to i + 1.
const std::span<const QStringView> Steps[] = {FirstVersion, SecondVersion};
static_assert(std::size(Steps) == HistorySchema::Version);

QString inDialect(QStringView statement, HistoryDialect dialect)
{
    const bool sqlite = dialect == HistoryDialect::Sqlite;
    return statement.toString()
        .replace(u"{key}"_s, sqlite ? u"INTEGER PRIMARY KEY"_s : u"BIGSERIAL PRIMARY KEY"_s)
        .replace(u"{int}"_s, sqlite ? u"INTEGER"_s : u"BIGINT"_s);
}

// The statement for this engine, or empty when it is the other's.
QString statementFor(QStringView statement, HistoryDialect dialect)
{
    const QStringView own = dialect == HistoryDialect::Sqlite ? u"SQLITE " : u"POSTGRES ";
    const QStringView other = dialect == HistoryDialect::Sqlite ? u"POSTGRES " : u"SQLITE ";
    if (statement.startsWith(other))
        return {};
    return inDialect(statement.startsWith(own) ? statement.sliced(own.size()) : statement, dialect);
}

bool hasMetaTable(QSqlDatabase& database, QSqlError& error)
{
    QSqlQuery query(database);
    const QString sql = database.driverName() == u"QSQLITE"
                            ? u"SELECT 1 FROM sqlite_master WHERE name = 'history_meta'"_s
                            : u"SELECT 1 FROM information_schema.tables WHERE table_name = "
                              u"'history_meta' AND table_schema = current_schema()"_s;
    if (!query.exec(sql)) {
        error = query.lastError();
        return false;
    }
    return query.next();
}

QSqlError runStep(QSqlDatabase& database, HistoryDialect dialect, int step)
{
    if (!database.transaction())
        return database.lastError();
    QSqlQuery query(database);
    for (const QStringView statement : Steps[step]) {
        const QString sql = statementFor(statement, dialect);
        if (!sql.isEmpty() && !query.exec(sql)) {
            QSqlError error = query.lastError();
            database.rollback();
            return error;
        }
    }
    query.prepare(step == 0
                      ? u"INSERT INTO history_meta (name, value) VALUES ('schema_version', ?)"_s
                      : u"UPDATE history_meta SET value = ? WHERE name = 'schema_version'"_s);
    query.addBindValue(QString::number(step + 1));
    if (!query.exec()) {
        QSqlError error = query.lastError();
        database.rollback();
        return error;
    }
    if (!database.commit())
        return database.lastError();
    return {};
}

} // namespace

namespace HistorySchema {

std::optional<int> readVersion(QSqlDatabase& database, QSqlError& error)
{
    const bool exists = hasMetaTable(database, error);
    if (error.isValid())
        return std::nullopt;
    if (!exists)
        return 0;
    QSqlQuery query(database);
    if (!query.exec(u"SELECT value FROM history_meta WHERE name = 'schema_version'"_s)) {
        error = query.lastError();
        return std::nullopt;
    }
    return query.next() ? query.value(0).toInt() : 0;
}

Outcome prepare(QSqlDatabase& database, HistoryDialect dialect)
{
    Outcome outcome;
    const std::optional<int> found = readVersion(database, outcome.error);
    if (!found)
        return outcome;
    outcome.foundVersion = *found;
    if (*found > Version) {
        outcome.kind = Outcome::Kind::Newer;
        return outcome;
    }
    for (int step = *found; step < Version; ++step) {
        outcome.error = runStep(database, dialect, step);
        if (outcome.error.isValid())
            return outcome;
    }
    outcome.kind = Outcome::Kind::Ready;
    return outcome;
}

} // namespace HistorySchema
