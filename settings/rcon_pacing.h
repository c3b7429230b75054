// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings_file.h"

#include <QString>

#include <optional>

// How fast remote-console datagrams may leave for the server: burst at once,
// then one more every intervalMs. An interval of 0 sends without pacing.
// What the settings leave out (or give out of range) is the game profile's
// pace for the server.
struct RconPacing {
    std::optional<int> burst;
    std::optional<int> intervalMs;

    friend bool operator==(const RconPacing&, const RconPacing&) = default;
};

class SettingsDocument;

// As the file is now, so a connect picks up a hand edit.
RconPacing readRconPacing(const SettingsDocument& settings);
