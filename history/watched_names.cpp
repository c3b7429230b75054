// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/watched_names.h"

#include "history/history_text.h"
#include "link/reply_text.h"

#include <algorithm>

QString WatchedNames::keyOf(QStringView sentName)
{
    return searchNameOf(sentName);
}

QStringList WatchedNames::names() const
{
    QStringList keys = watched.keys();
    std::sort(keys.begin(), keys.end());
    QStringList marked;
    marked.reserve(keys.size());
    for (const QString& key : std::as_const(keys))
        marked.append(watched.value(key));
    return marked;
}

bool WatchedNames::contains(QStringView sentName) const
{
    return watched.contains(keyOf(sentName));
}

void WatchedNames::setAll(const QStringList& sentNames)
{
    watched.clear();
    for (const QString& name : sentNames)
        add(name);
}

bool WatchedNames::add(const QString& sentName)
{
    const QString key = keyOf(sentName);
    if (key.isEmpty() || watched.contains(key))
        return false;
    watched.insert(key, keptName(sentName));
    return true;
}

bool WatchedNames::remove(QStringView sentName)
{
    return watched.remove(keyOf(sentName));
}

QStringList WatchedNames::arrivals(const QString& server, const QStringList& sentNames)
{
    QSet<QString> now;
    QStringList arrived;
    const auto before = present.constFind(server);
    const bool known = before != present.cend();
    for (const QString& name : sentNames) {
        const QString key = keyOf(name);
        if (now.contains(key))
            continue;
        now.insert(key);
        if (known && watched.contains(key) && !before->contains(key))
            arrived.append(stripColourCodes(keptName(name)));
    }
    present.insert(server, now);
    return arrived;
}
