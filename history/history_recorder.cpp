// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_recorder.h"

#include "history/history_store.h"
#include "history/history_text.h"
#include "history/watched_names.h"

#include <QSet>
#include <QSqlError>

using namespace Qt::StringLiterals;

namespace {

// A text not given is an empty one: the columns hold no NULL texts.
QString given(const QString& text)
{
    return text.isNull() ? u""_s : text;
}

} // namespace

HistoryRecorder::HistoryRecorder(HistoryStore& historyStore)
    : store(historyStore)
{}

QSqlQuery& HistoryRecorder::statement(const QString& sql)
{
    auto found = statements.find(sql);
    if (found == statements.end()) {
        found = statements.emplace(sql, QSqlQuery(store.database())).first;
        found->second.setForwardOnly(true);
        found->second.prepare(sql);
    }
    return found->second;
}

bool HistoryRecorder::run(QSqlQuery& query, const QVariantList& values)
{
    return store.run(query, values);
}

bool HistoryRecorder::run(const QString& sql, const QVariantList& values)
{
    QSqlQuery& query = statement(sql);
    const bool ok = run(query, values);
    query.finish();
    return ok;
}

bool HistoryRecorder::begin()
{
    if (!store.isReady())
        return false;
    if (store.database().transaction())
        return true;
    store.fail(store.database().lastError());
    return false;
}

bool HistoryRecorder::finish(bool ok)
{
    QSqlDatabase db = store.database();
    if (!ok) {
        db.rollback();
        return false;
    }
    if (db.commit())
        return true;
    store.fail(db.lastError());
    db.rollback();
    return false;
}

// The server's id and the time of its latest table, added when new.
std::optional<std::pair<qint64, qint64>> HistoryRecorder::serverRow(const QString& server)
{
    if (!run(u"INSERT INTO servers (address) VALUES (?) ON CONFLICT (address) DO NOTHING"_s,
             {server}))
        return std::nullopt;
    QSqlQuery& query = statement(u"SELECT id, last_table_at FROM servers WHERE address = ?"_s);
    if (!run(query, {server}) || !query.next())
        return std::nullopt;
    const std::pair row(query.value(0).toLongLong(), query.value(1).toLongLong());
    query.finish();
    return row;
}

std::optional<HistoryRecorder::Known> HistoryRecorder::find(qint64 serverId, const Sighting& player,
                                                            Match match)
{
    const QString columns =
        u"SELECT id, last_seen, span_started FROM identities WHERE server_id = ? "_s;
    const QString latest = u" ORDER BY last_seen DESC LIMIT 1"_s;
    QSqlQuery& query =
        match == Match::Exact
            ? statement(columns + u"AND name = ? AND guid = ? AND ip = ?"_s)
            : statement(columns +
                        (match == Match::SentName ? u"AND name = ?"_s : u"AND search_name = ?"_s) +
                        latest);
    const QVariantList values =
        match == Match::Exact ? QVariantList{serverId, given(player.sentName), given(player.guid),
                                             given(player.address)}
        : match == Match::SentName ? QVariantList{serverId, given(player.sentName)}
                                   : QVariantList{serverId, searchNameOf(player.sentName)};
    if (!run(query, values))
        return std::nullopt;
    Known known;
    if (query.next())
        known = {query.value(0).toLongLong(), query.value(1).toLongLong(),
                 query.value(2).toLongLong()};
    query.finish();
    return known;
}

std::optional<qint64> HistoryRecorder::insertIdentity(qint64 serverId, const Sighting& player,
                                                      qint64 at)
{
    QSqlQuery& query = statement(
        u"INSERT INTO identities (server_id, name, search_name, guid, ip, first_seen, last_seen, "
        u"times_seen) VALUES (?, ?, ?, ?, ?, ?, ?, 1) RETURNING id"_s);
    if (!run(query, {serverId, given(player.sentName), searchNameOf(player.sentName),
                     given(player.guid), given(player.address), at, at}) ||
        !query.next())
        return std::nullopt;
    const qint64 id = query.value(0).toLongLong();
    query.finish();
    return id;
}

// The identity's online time goes on when the server's previous table
// listed it too, not long ago; otherwise a new one starts.
bool HistoryRecorder::touch(const Known& identity, qint64 previousTable, qint64 at, bool isNew)
{
    const bool goesOn = !isNew && identity.spanStarted != 0 && previousTable > 0 &&
                        identity.lastSeen >= previousTable && at - previousTable <= MaxGapSeconds;
    const qint64 started = goesOn ? identity.spanStarted : at;
    // A time that starts in the second another ended is that one going on.
    if (!run(u"INSERT INTO online_spans (identity_id, started, ended) VALUES (?, ?, ?) ON CONFLICT "
             u"(identity_id, started) DO UPDATE SET ended = excluded.ended"_s,
             {identity.id, started, at}))
        return false;
    if (isNew)
        return run(u"UPDATE identities SET span_started = ? WHERE id = ?"_s,
                   {started, identity.id});
    return run(
        u"UPDATE identities SET last_seen = ?, times_seen = times_seen + 1, span_started = ? "
        u"WHERE id = ?"_s,
        {at, started, identity.id});
}

bool HistoryRecorder::recordTable(const QString& server, const QList<Sighting>& players,
                                  bool namesOnly, qint64 at)
{
    if (!begin())
        return false;
    const std::optional<std::pair<qint64, qint64>> row = serverRow(server);
    if (!row)
        return finish(false);
    const auto [serverId, previousTable] = *row;
    // A player listed twice (a client number given twice) counts once.
    QSet<qint64> counted;
    for (const Sighting& player : players) {
        std::optional<Known> known =
            find(serverId, player, namesOnly ? Match::SentName : Match::Exact);
        if (!known)
            return finish(false);
        const bool isNew = known->id == 0;
        if (isNew) {
            const std::optional<qint64> id = insertIdentity(serverId, player, at);
            if (!id)
                return finish(false);
            known->id = *id;
        }
        if (counted.contains(known->id))
            continue;
        counted.insert(known->id);
        if (!touch(*known, previousTable, at, isNew))
            return finish(false);
    }
    return finish(run(u"UPDATE servers SET last_table_at = ? WHERE id = ?"_s, {at, serverId}));
}

bool HistoryRecorder::recordPenalty(const PenaltyRecord& penalty)
{
    if (!begin())
        return false;
    const std::optional<std::pair<qint64, qint64>> row = serverRow(penalty.server);
    if (!row)
        return finish(false);
    const qint64 serverId = row->first;
    // The watch knows a player by the colour-free name only.
    std::optional<Known> known;
    for (const Match match : {Match::Exact, Match::SentName, Match::SearchName}) {
        known = find(serverId, penalty.player, match);
        if (!known)
            return finish(false);
        if (known->id != 0)
            break;
    }
    const QVariant identity =
        known->id == 0 ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(known->id);
    return finish(
        run(u"INSERT INTO penalties (server_id, identity_id, at, kind, source, name, "
            u"guid, ip, reason, verdict, done) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {serverId, identity, penalty.at, penaltyKindName(penalty.kind),
             penaltySourceName(penalty.source), given(penalty.player.sentName),
             given(penalty.player.guid), given(penalty.player.address), given(penalty.reason),
             given(penalty.verdict), penalty.done ? 1 : 0}));
}

bool HistoryRecorder::prune(qint64 before)
{
    if (!begin())
        return false;
    const bool ok = run(u"DELETE FROM online_spans WHERE ended < ?"_s, {before}) &&
                    run(u"DELETE FROM penalties WHERE at < ?"_s, {before}) &&
                    run(u"DELETE FROM identities WHERE last_seen < ?"_s, {before});
    return finish(ok);
}

bool HistoryRecorder::forget(qint64 identity)
{
    if (!begin())
        return false;
    // The identity and those of the same guid: the same player for sure. An
    // address may be shared by others and is not followed.
    const QString whom = u"(SELECT id FROM identities WHERE id = ? OR (guid <> '' AND guid = "
                         u"(SELECT guid FROM identities WHERE id = ?)))"_s;
    const bool ok =
        run(u"DELETE FROM online_spans WHERE identity_id IN "_s + whom, {identity, identity}) &&
        run(u"DELETE FROM penalties WHERE identity_id IN "_s + whom, {identity, identity}) &&
        run(u"DELETE FROM identities WHERE id IN "_s + whom, {identity, identity});
    return finish(ok);
}

// The key is compared whole: no LIKE, so no character of a name is a
// wildcard.
bool HistoryRecorder::setWatched(const QString& sentName, bool watched, qint64 at)
{
    if (!store.isReady())
        return false;
    const QString key = WatchedNames::keyOf(sentName);
    if (!watched)
        return run(u"DELETE FROM watched_names WHERE search_name = ?"_s, {key});
    return run(u"INSERT INTO watched_names (search_name, name, added) VALUES (?, ?, ?) ON "
               u"CONFLICT (search_name) DO UPDATE SET name = excluded.name"_s,
               {key, keptName(sentName), at});
}
