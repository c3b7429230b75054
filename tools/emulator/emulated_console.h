// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/emulator/game_server_emulator.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The emulated server's console: its variables, map and players, and the
// commands that read and change them. Each command line gets the text the
// server would print for it.
class EmulatedConsole {
public:
    using Player = GameServerEmulator::Player;

    // A server on mp_harbor with stock variables and a few players whose
    // names are as messy as real ones.
    EmulatedConsole();
    // The command table's handlers hold this object's address.
    Q_DISABLE_COPY_MOVE(EmulatedConsole)

    QString execute(QStringView commandLine);

    QString cvar(const QString& name) const;
    void setCvar(const QString& name, const QString& value);
    void removeCvar(const QString& name) { cvars.remove(name.toLower()); }
    QString map() const { return currentMap; }
    void setMap(const QString& map) { currentMap = map; }
    QList<Player> players() const { return playerList; }
    void setPlayers(QList<Player> players) { playerList = std::move(players); }

private:
    struct Cvar {
        QString name;
        QString value;
        QString defaultValue;
    };
    using Command = std::function<QString(const QStringList& words)>;

    QString readOrSetCvar(const QStringList& words);
    QString status() const;
    QString changeMap(const QStringList& words);
    QString removePlayer(const QStringList& words, QStringView outcome);
    QString dumpUser(const QStringList& words) const;
    QString screenshot(const QStringList& words) const;

    // Both tables are keyed by the lower-case name: the engine ignores case.
    QHash<QString, Command> commands;
    QHash<QString, Cvar> cvars;
    QString currentMap;
    QList<Player> playerList;
};
