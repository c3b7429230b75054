// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// SQLite's primary result codes that tell what went wrong.
enum SqliteCode : int {
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    IoError = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADatabase = 26,
};

int sqliteCode(const QSqlError& error)
{
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber);
    return isNumber ? code & 0xff : -1;
}

bool isDamage(const QSqlError& error)
{
    const int code = sqliteCode(error);
    return code == Corrupt || code == NotADatabase;
}

QString reasonOf(const QSqlError& error)
{
    switch (sqliteCode(error)) {
    case Busy:
    case Locked:
        return QCoreApplication::translate("HistoryStore", "the file is locked by another program");
    case ReadOnly:
    case CantOpen:
        return QCoreApplication::translate("HistoryStore", "the file cannot be written");
    case Full:
        return QCoreApplication::translate("HistoryStore", "the disk is full");
    case IoError:
        return QCoreApplication::translate("HistoryStore", "the disk could not be read or written");
    case Corrupt:
    case NotADatabase:
        return QCoreApplication::translate("HistoryStore", "the file is damaged");
    default:
        break;
    }
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

} // namespace

HistoryStore::HistoryStore(HistoryPlace place, QString connectionName)
    : where(std::move(place))
    , connection(std::move(connectionName))
{}

HistoryStore::~HistoryStore()
{
    closeConnection();
}

HistoryDialect HistoryStore::dialect() const
{
    return where.engine == HistoryPlace::Engine::Sqlite ? HistoryDialect::Sqlite
                                                        : HistoryDialect::Postgres;
}

QSqlDatabase HistoryStore::database() const
{
    return QSqlDatabase::database(connection, false);
}

bool HistoryStore::open()
{
    ready = where.engine == HistoryPlace::Engine::Sqlite ? openSqlite() : openPostgres();
    if (!ready)
        closeConnection();
    return ready;
}

bool HistoryStore::openSqlite()
{
    if (where.filePath.isEmpty())
        return refuse(
            QCoreApplication::translate("HistoryStore", "the user's data folder is unknown"));
    if (!QDir().mkpath(QFileInfo(where.filePath).absolutePath()))
        return refuse(QCoreApplication::translate("HistoryStore", "its folder cannot be created"));
    const QFileInfo file(where.filePath);
    // SQLite would open it read-only without a word, and fail at the first
    // write.
    if (file.exists() && !file.isWritable())
        return refuse(QCoreApplication::translate("HistoryStore", "the file cannot be written"));
    const Opening opening = openSqliteFile();
    if (opening != Opening::Damaged)
        return opening == Opening::Ready;
    // Kept aside as it is, and a fresh file in its place.
    closeConnection();
    if (!setDamagedFileAside())
        return false;
    return openSqliteFile() == Opening::Ready;
}

// The version is read before anything is written, so a file of a newer
// version keeps every byte.
HistoryStore::Opening HistoryStore::openSqliteFile()
{
    closeConnection();
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
    db.setDatabaseName(where.filePath);
    db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT="_s + QString::number(where.busyTimeoutMs));
    if (!db.open())
        return failedWith(db.lastError());
    QSqlError error;
    const std::optional<int> version = HistorySchema::readVersion(db, error);
    if (!version)
        return failedWith(error);
    if (*version > HistorySchema::Version) {
        refuseNewer(*version);
        return Opening::Failed;
    }
    {
        QSqlQuery pragma(db);
        // WAL lets the program and ravlo-cli read and write the file at once.
        if (!pragma.exec(u"PRAGMA journal_mode=WAL"_s))
            return failedWith(pragma.lastError());
        if (!pragma.next() || pragma.value(0).toString() != u"wal") {
            refuse(QCoreApplication::translate("HistoryStore", "the file cannot be written"));
            return Opening::Failed;
        }
        pragma.exec(u"PRAGMA synchronous=NORMAL"_s);
    }
    return prepareSchema() ? Opening::Ready : Opening::Failed;
}

HistoryStore::Opening HistoryStore::failedWith(const QSqlError& error)
{
    if (isDamage(error) && asideName.isEmpty())
        return Opening::Damaged;
    failureText = reasonOf(error);
    return Opening::Failed;
}

bool HistoryStore::openPostgres()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, connection);
    if (!db.isValid())
        return refuse(
            QCoreApplication::translate("HistoryStore", "Qt's PostgreSQL driver is not installed"));
    db.setHostName(where.host);
    db.setPort(where.port);
    db.setDatabaseName(where.database);
    if (!where.user.isEmpty())
        db.setUserName(where.user);
    db.setPassword(where.password);
    db.setConnectOptions(u"connect_timeout=5"_s);
    if (!db.open())
        return refuse(reasonOf(db.lastError()));
    return prepareSchema();
}

bool HistoryStore::prepareSchema()
{
    QSqlDatabase db = database();
    const HistorySchema::Outcome outcome = HistorySchema::prepare(db, dialect());
    switch (outcome.kind) {
    case HistorySchema::Outcome::Kind::Ready:
        return true;
    case HistorySchema::Outcome::Kind::Newer:
        return refuseNewer(outcome.foundVersion);
    case HistorySchema::Outcome::Kind::Failed:
        break;
    }
    return refuse(reasonOf(outcome.error));
}

bool HistoryStore::refuseNewer(int version)
{
    return refuse(QCoreApplication::translate("HistoryStore",
                                              "it was written by a newer version of Ravlo "
                                              "(history version %1, this one reads %2) and is "
                                              "left as it is")
                      .arg(version)
                      .arg(HistorySchema::Version));
}

bool HistoryStore::setDamagedFileAside()
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss"_s);
    const QString aside = where.filePath + u".damaged-"_s + stamp;
    // The journal files belong to it; without them it may read even worse.
    for (const QString& suffix : {u""_s, u"-wal"_s, u"-shm"_s}) {
        QFile part(where.filePath + suffix);
        if (part.exists() && !part.rename(aside + suffix))
            return refuse(QCoreApplication::translate(
                              "HistoryStore", "the file is damaged and cannot be set aside: %1")
                              .arg(part.errorString()));
    }
    asideName = aside;
    return true;
}

void HistoryStore::fail(const QSqlError& error)
{
    if (!ready)
        return;
    ready = false;
    failureText = reasonOf(error);
}

bool HistoryStore::run(QSqlQuery& query, const QVariantList& values)
{
    for (int index = 0; index < values.size(); ++index)
        query.bindValue(index, values[index]);
    if (query.exec())
        return true;
    fail(query.lastError());
    return false;
}

bool HistoryStore::refuse(const QString& reason)
{
    failureText = reason;
    return false;
}

void HistoryStore::closeConnection()
{
    if (!QSqlDatabase::contains(connection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}
