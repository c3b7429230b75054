// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings_location.h"

class QWidget;
class ServerFleet;
class SettingsDocument;
class GameTypeDialog;
class MapDialog;
class LimitsDialog;

// The bar's three dialogs, each created the first time it is needed and then
// kept (hidden between showings) so it keeps its contents for the run.
class BarDialogs {
public:
    BarDialogs(QWidget& owner, SettingsDocument& settings, SettingsLocation location,
               const ServerFleet& fleet);

    GameTypeDialog& gameType();
    LimitsDialog& limits();
    // The limits dialog has been needed before.
    bool limitsBuilt() const { return limitsDialog != nullptr; }
    MapDialog& map();

private:
    QWidget& owner;
    SettingsDocument& settings;
    SettingsLocation location;
    const ServerFleet& fleet;
    GameTypeDialog* gameTypeDialog = nullptr;
    LimitsDialog* limitsDialog = nullptr;
    MapDialog* mapDialog = nullptr;
};
