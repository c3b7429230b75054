// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings_document.h"
#include "watch/watch_settings_place.h"

#include <QList>
#include <QString>

// How the scheduled messages run, as kept for each server (see
// WatchSettingsPlace). Off on a fresh install.
struct MessageSettings {
    bool on = false;
    int intervalSeconds = 120;
    // In turn when false; shuffled, with no line said twice in a round, when
    // true.
    bool shuffled = false;

    friend bool operator==(const MessageSettings&, const MessageSettings&) = default;
};

MessageSettings readMessageSettings(const SettingsDocument& file,
                                    const WatchSettingsPlace& place = {});
// All of them, in the current server's entries.
QList<SettingsDocument::Entry> messageEntries(const MessageSettings& settings);
// All of them in one change.
bool writeMessageSettings(SettingsDocument& file, const MessageSettings& settings);
