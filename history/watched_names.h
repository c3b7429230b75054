// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

// The names the admin watches for, and who of them has just come onto a
// server. A name is watched as the game shows it: colour codes and case do
// not matter, and nothing else in it is special (no wildcards). Each server's
// latest table is kept as the colour-free names it listed, so a watched
// player is told once per arrival: not while they stay, again after they
// left and came back.
class WatchedNames {
public:
    // What a name is watched and matched under.
    static QString keyOf(QStringView sentName);

    // The names as the user marked them (colour codes kept), in key order.
    QStringList names() const;
    bool contains(QStringView sentName) const;
    // Every name at once, as the history holds them.
    void setAll(const QStringList& sentNames);
    // False when nothing changed.
    bool add(const QString& sentName);
    bool remove(QStringView sentName);

    // server listed these names now: the watched ones (colour-free, as
    // shown) that its previous table did not list. A server's first table
    // of the run tells of nobody: who was there before is not known.
    QStringList arrivals(const QString& server, const QStringList& sentNames);

private:
    // Key to the name as marked.
    QHash<QString, QString> watched;
    // Each server's latest table, by key.
    QHash<QString, QSet<QString>> present;
};
