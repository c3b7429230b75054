// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_search.h"

#include "history/history_store.h"
#include "history/history_text.h"
#include "link/reply_text.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString MatchColumns =
    u"SELECT i.id, i.name, s.address, i.guid, i.ip, i.first_seen, i.last_seen, i.times_seen, "
    u"s.last_table_at, (SELECT count(*) FROM penalties p WHERE p.identity_id = i.id AND "
    u"p.done = 1) FROM identities i JOIN servers s ON s.id = i.server_id "_s;

// The trigram index finds names holding each three letters of the term; the
// term as a whole is then looked for in them.
constexpr qsizetype TrigramLength = 3;

// Every third trigram of the term and its last, each a phrase of one token
// (the index keeps no positions): all of them appear in every name holding
// the term.
QString trigramQuery(const QString& term)
{
    constexpr qsizetype MaxTrigrams = 8;
    QStringList trigrams;
    const qsizetype last = term.size() - TrigramLength;
    const qsizetype step = std::max<qsizetype>(1, last / MaxTrigrams + 1);
    for (qsizetype at = 0;; at = std::min(at + step, last)) {
        trigrams << u'"' + term.mid(at, TrigramLength).replace(u'"', u"\"\""_s) + u'"';
        if (at == last)
            break;
    }
    return trigrams.join(u" AND "_s);
}

bool indexable(const QString& term)
{
    return term.size() >= TrigramLength &&
           std::none_of(term.begin(), term.end(), [](QChar c) { return c.isSurrogate(); });
}

// The first text after every text that starts with prefix.
QString pastPrefix(const QString& prefix)
{
    QString next = prefix;
    next.back() = QChar(next.back().unicode() + 1);
    return next;
}

} // namespace

HistorySearch::HistorySearch(HistoryStore& historyStore)
    : store(historyStore)
{}

bool HistorySearch::run(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        store.fail(query.lastError());
        return false;
    }
    return store.run(query, values);
}

std::optional<QList<HistoryMatch>> HistorySearch::matches(const QString& where,
                                                          const QVariantList& values, qint64 now)
{
    if (!store.isReady())
        return std::nullopt;
    QSqlQuery query(store.database());
    if (!run(query,
             MatchColumns + where + u" ORDER BY i.last_seen DESC, i.id DESC LIMIT "_s +
                 QString::number(MaxMatches),
             values))
        return std::nullopt;
    QList<HistoryMatch> found;
    while (query.next()) {
        HistoryMatch match;
        match.identity = query.value(0).toLongLong();
        match.sentName = query.value(1).toString();
        match.name = stripColourCodes(match.sentName);
        match.server = query.value(2).toString();
        match.guid = query.value(3).toString();
        match.address = query.value(4).toString();
        match.firstSeen = query.value(5).toLongLong();
        match.lastSeen = query.value(6).toLongLong();
        match.timesSeen = query.value(7).toInt();
        const qint64 latestTable = query.value(8).toLongLong();
        match.onlineNow = match.lastSeen == latestTable && now - latestTable <= OnlineWindowSeconds;
        match.penalties = query.value(9).toInt();
        found.append(match);
    }
    return found;
}

QString HistorySearch::nameIds(const QString& term) const
{
    if (store.dialect() == HistoryDialect::Postgres)
        return u"SELECT id FROM identities WHERE strpos(search_name, ?) > 0"_s;
    if (!indexable(term))
        return u"SELECT id FROM identities WHERE instr(search_name, ?) > 0"_s;
    return u"SELECT id FROM identities WHERE id IN (SELECT rowid FROM identity_names WHERE "
           u"identity_names MATCH ?) AND instr(search_name, ?) > 0"_s;
}

std::optional<QList<HistoryMatch>> HistorySearch::find(const QString& text, qint64 now)
{
    const QString asked = text.trimmed();
    const QString term = searchNameOf(asked);
    QString ids;
    QVariantList values;
    if (!term.isEmpty()) {
        ids = nameIds(term);
        if (ids.contains(u"MATCH"))
            values << trigramQuery(term);
        values << term;
    }
    if (!asked.isEmpty()) {
        ids += (ids.isEmpty() ? u""_s : u" UNION "_s) +
               u"SELECT id FROM identities WHERE guid <> '' AND guid = ?"_s;
        values << asked;
    }
    if (looksLikeAddress(asked)) {
        const QString host = asked.section(u':', 0, 0);
        if (store.dialect() == HistoryDialect::Postgres) {
            ids += u" UNION SELECT id FROM identities WHERE ip <> '' AND ip LIKE ?"_s;
            values << QString(host + u'%');
        } else {
            ids += u" UNION SELECT id FROM identities WHERE ip <> '' AND ip >= ? AND ip < ?"_s;
            values << host << pastPrefix(host);
        }
    }
    if (ids.isEmpty())
        return QList<HistoryMatch>();
    return matches(u"WHERE i.id IN ("_s + ids + u')', values, now);
}

std::optional<PlayerDetails> HistorySearch::details(qint64 identity, qint64 now)
{
    const std::optional<QList<HistoryMatch>> self = matches(u"WHERE i.id = ?"_s, {identity}, now);
    if (!self || self->isEmpty())
        return std::nullopt;
    PlayerDetails details;
    details.player = self->first();
    const std::optional<QList<HistoryMatch>> others =
        matches(u"WHERE i.id <> ? AND ((i.guid <> '' AND i.guid = ?) OR (i.ip <> '' AND "
                u"i.ip = ?))"_s,
                {identity, details.player.guid, details.player.address}, now);
    if (!others)
        return std::nullopt;
    details.sameGuidOrAddress = *others;

    QSqlQuery spans(store.database());
    if (!run(spans,
             u"SELECT started, ended FROM online_spans WHERE identity_id = ? ORDER BY started "
             u"DESC LIMIT "_s +
                 QString::number(MaxMatches),
             {identity}))
        return std::nullopt;
    while (spans.next())
        details.online.append({spans.value(0).toLongLong(), spans.value(1).toLongLong()});

    QSqlQuery penalties(store.database());
    if (!run(penalties,
             u"SELECT p.at, s.address, p.kind, p.source, p.name, p.reason, p.verdict, p.done "
             u"FROM penalties p JOIN servers s ON s.id = p.server_id WHERE p.identity_id = ? OR "
             u"(p.guid <> '' AND p.guid = ?) ORDER BY p.at DESC, p.id DESC"_s,
             {identity, details.player.guid}))
        return std::nullopt;
    while (penalties.next())
        details.penalties.append({penalties.value(0).toLongLong(), penalties.value(1).toString(),
                                  penalties.value(2).toString(), penalties.value(3).toString(),
                                  penalties.value(4).toString(), penalties.value(5).toString(),
                                  penalties.value(6).toString(), penalties.value(7).toInt() != 0});
    return details;
}

std::optional<QStringList> HistorySearch::watchedNames()
{
    if (!store.isReady())
        return std::nullopt;
    QSqlQuery query(store.database());
    if (!run(query, u"SELECT name FROM watched_names ORDER BY search_name"_s, {}))
        return std::nullopt;
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}
