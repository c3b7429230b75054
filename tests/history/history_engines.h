// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_place.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// The engines a history test runs its table of cases on. SQLite always, in a
// file of a temporary folder; PostgreSQL where RAVLO_HISTORY_ENGINES asks for
// it, at RAVLO_HISTORY_POSTGRES (postgresql://USER@HOST:PORT/NAME), emptied
// before each case. A PostgreSQL that cannot be reached skips its rows, or
// fails them on CI (CI=true).
class HistoryEngines {
public:
    // "sqlite", and "postgresql" where asked for.
    static QStringList names();

    // A fresh, empty history of the engine named; none with reason set when
    // it cannot be had.
    std::optional<HistoryPlace> freshPlace(const QString& engine, QString& reason);

    // Each identity of the history, one line per identity in the order they
    // were first seen: "NAME|GUID|ADDRESS|SERVER first..last xTIMES online
    // S-E,S-E", times as given.
    static QStringList identities(const HistoryPlace& place);
    // Each penalty: "NAME|KIND|SOURCE|VERDICT|done" or "...|not done".
    static QStringList penalties(const HistoryPlace& place);

    // The first column of each row sql selects, as text.
    static QStringList column(const HistoryPlace& place, const QString& sql);
    // Runs each statement on a connection of the test's own; false at the
    // first that fails.
    static bool execute(const HistoryPlace& place, const QStringList& statements);

    // Whether an engine that is missing fails its rows instead of skipping.
    static bool onCi();

private:
    QTemporaryDir folder;
    int files = 0;
};
