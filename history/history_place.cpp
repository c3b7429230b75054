// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_place.h"

#include "settings/user_data_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

using namespace Qt::StringLiterals;

std::optional<HistoryPlace> HistoryPlace::fromSetting(const QString& setting,
                                                      const QString& localFile, QString& error)
{
    HistoryPlace place;
    if (setting.trimmed().isEmpty()) {
        place.filePath = localFile;
        return place;
    }
    const QUrl url(setting.trimmed(), QUrl::StrictMode);
    const QString database = url.path().sliced(std::min<qsizetype>(1, url.path().size()));
    if (!url.isValid() || url.scheme() != u"postgresql" || url.host().isEmpty() ||
        database.isEmpty() || database.contains(u'/') || !url.password().isEmpty()) {
        error = QCoreApplication::translate(
            "HistoryPlace", "[History] Database wants postgresql://HOST:PORT/NAME (its password "
                            "in the credential store), or nothing for the local file");
        return std::nullopt;
    }
    place.engine = Engine::Postgres;
    place.host = url.host();
    place.port = url.port(5432);
    place.database = database;
    place.user = url.userName();
    return place;
}

QString HistoryPlace::standardFile()
{
    return UserDataFile::standardPath(u"history.sqlite"_s);
}

QString HistoryPlace::name() const
{
    if (engine == Engine::Sqlite)
        return QDir::toNativeSeparators(filePath);
    const QString who = user.isEmpty() ? QString() : user + u'@';
    return u"postgresql://"_s + who + host + u':' + QString::number(port) + u'/' + database;
}
