// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/history/history_engines.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView Tables[] = {u"watched_names", u"penalties", u"online_spans",
                                  u"identities",    u"servers",   u"history_meta"};

// Runs use on a connection of its own to place, then closes it.
void withConnection(const HistoryPlace& place, const std::function<void(QSqlDatabase&)>& use)
{
    const QString name = u"history-test-inspection"_s;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            place.engine == HistoryPlace::Engine::Sqlite ? u"QSQLITE"_s : u"QPSQL"_s, name);
        if (place.engine == HistoryPlace::Engine::Sqlite) {
            db.setDatabaseName(place.filePath);
        } else {
            db.setHostName(place.host);
            db.setPort(place.port);
            db.setDatabaseName(place.database);
            db.setUserName(place.user);
            db.setPassword(place.password);
            db.setConnectOptions(u"connect_timeout=3"_s);
        }
        if (db.open())
            use(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

QStringList HistoryEngines::column(const HistoryPlace& place, const QString& sql)
{
    QStringList found;
    withConnection(place, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.exec(sql))
            return;
        while (query.next())
            found << query.value(0).toString();
    });
    return found;
}

bool HistoryEngines::execute(const HistoryPlace& place, const QStringList& statements)
{
    bool ran = false;
    withConnection(place, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        ran = std::all_of(statements.cbegin(), statements.cend(),
                          [&query](const QString& sql) { return query.exec(sql); });
    });
    return ran;
}

QStringList HistoryEngines::names()
{
    const QString asked = qEnvironmentVariable("RAVLO_HISTORY_ENGINES", u"sqlite,postgresql"_s);
    QStringList engines;
    for (const QString& engine : {u"sqlite"_s, u"postgresql"_s}) {
        if (asked.split(u',').contains(engine))
            engines << engine;
    }
    return engines;
}

bool HistoryEngines::onCi()
{
    return qEnvironmentVariable("CI") == u"true";
}

std::optional<HistoryPlace> HistoryEngines::freshPlace(const QString& engine, QString& reason)
{
    if (engine == u"sqlite") {
        HistoryPlace place;
        place.filePath = folder.filePath(u"history-%1.sqlite"_s.arg(++files));
        return place;
    }
    const QString url = qEnvironmentVariable("RAVLO_HISTORY_POSTGRES");
    if (url.isEmpty()) {
        reason = u"no PostgreSQL: RAVLO_HISTORY_POSTGRES is not set"_s;
        return std::nullopt;
    }
    std::optional<HistoryPlace> place = HistoryPlace::fromSetting(url, {}, reason);
    if (!place)
        return std::nullopt;
    QFile passwordFile(qEnvironmentVariable("RAVLO_HISTORY_POSTGRES_PASSWORD_FILE"));
    if (passwordFile.open(QIODevice::ReadOnly))
        place->password = QString::fromUtf8(passwordFile.readLine()).trimmed();
    bool reached = false;
    withConnection(*place, [&reached](QSqlDatabase& db) {
        reached = true;
        QSqlQuery query(db);
        for (const QStringView table : Tables)
            query.exec(u"DROP TABLE IF EXISTS "_s + table + u" CASCADE"_s);
    });
    if (!reached) {
        reason = u"PostgreSQL at "_s + url + u" cannot be reached"_s;
        return std::nullopt;
    }
    return place;
}

QStringList HistoryEngines::identities(const HistoryPlace& place)
{
    // One text column for both engines; the spans in time order.
    const QString spans =
        place.engine == HistoryPlace::Engine::Sqlite
            ? u"(SELECT group_concat(started || '-' || ended, ',') FROM (SELECT started, ended "
              u"FROM online_spans o WHERE o.identity_id = i.id ORDER BY started))"_s
            : u"(SELECT string_agg(started || '-' || ended, ',' ORDER BY started) FROM "
              u"online_spans o WHERE o.identity_id = i.id)"_s;
    return column(place, u"SELECT i.name || '|' || i.guid || '|' || i.ip || '|' || s.address || "
                         u"' ' || i.first_seen || '..' || i.last_seen || ' x' || i.times_seen || "
                         u"' online ' || "_s +
                             spans +
                             u" FROM identities i JOIN servers s ON s.id = i.server_id ORDER BY "
                             u"i.id"_s);
}

QStringList HistoryEngines::penalties(const HistoryPlace& place)
{
    return column(place, u"SELECT name || '|' || kind || '|' || source || '|' || verdict || '|' || "
                         u"CASE WHEN done = 1 THEN 'done' ELSE 'not done' END FROM penalties "
                         u"ORDER BY id"_s);
}
