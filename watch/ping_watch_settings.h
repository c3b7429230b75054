// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings_document.h"
#include "watch/watch_settings_place.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the ping watch does, as kept for each server (see
// WatchSettingsPlace). Off on a fresh install.
struct PingWatchSettings {
    bool on = false;
    // A ping within [minPing, maxPing] is fine.
    int minPing = 0;
    int maxPing = 250;
    // Checks in a row out of range before a player is removed.
    int checksInARow = 3;
    int intervalSeconds = 30;
    bool warnOnly = false;
    // Said to a player out of range; {name} and {ping} are filled in.
    QString warning;
    // Players never warned nor removed, matched without colour codes or case.
    QStringList exemptNames;

    friend bool operator==(const PingWatchSettings&, const PingWatchSettings&) = default;
};

// A range the wrong way round reads as the default range; a warning that
// could not be sent safely reads as the default warning.
PingWatchSettings readPingWatchSettings(const SettingsDocument& file,
                                        const WatchSettingsPlace& place = {});
// All of them, in the current server's entries.
QList<SettingsDocument::Entry> pingWatchEntries(const PingWatchSettings& settings);
// All of them in one change.
bool writePingWatchSettings(SettingsDocument& file, const PingWatchSettings& settings);

// The exempt names as kept in the file: each in double quotes, separated by
// commas, so that a name may hold a comma or spaces.
QString joinExemptNames(const QStringList& names);
QStringList splitExemptNames(QStringView text);
