// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings_file.h"

#include <QString>

// How fast remote-console datagrams may leave for the server: burst at once,
// then one more every intervalMs. An interval of 0 sends without pacing.
struct RconPacing {
    int burst = Settings::RconBurst.defaultValue;
    int intervalMs = Settings::RconInterval.defaultValue;

    friend bool operator==(const RconPacing&, const RconPacing&) = default;
};

class SettingsDocument;

// As the file is now, so a connect picks up a hand edit. Absent entries are
// written with their defaults, so that users find them.
RconPacing readRconPacing(SettingsDocument& settings);
