// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How the scheduled messages run, as kept in section "Messages" of the
// settings file. Off on a fresh install.
struct MessageSettings {
    bool on = false;
    int intervalSeconds = 120;
    // In turn when false; shuffled, with no line said twice in a round, when
    // true.
    bool shuffled = false;

    friend bool operator==(const MessageSettings&, const MessageSettings&) = default;
};

class SettingsDocument;

MessageSettings readMessageSettings(const SettingsDocument& file);
// All of them in one change.
bool writeMessageSettings(SettingsDocument& file, const MessageSettings& settings);
