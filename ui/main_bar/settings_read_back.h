#pragma once

#include "ui/main_bar/option_controls.h"

#include <QString>

#include <functional>

class BarDialogs;
class QueryEngine;

// Reads the server's game type, switches, modes and current map, one waiting
// query after the other, and shows each answer in its control.
class SettingsReadBack {
public:
    SettingsReadBack(QueryEngine& engine, std::function<QString()> currentPassword,
                     BarDialogs& dialogs, const OptionControls& controls);

    // Returns once every query was answered or given up.
    void queryAll();

private:
    void installHandlers();
    void showGameType(const QString& line);
    void showMode(QComboBox& list, const QString& line);

    QueryEngine& engine;
    std::function<QString()> currentPassword;
    BarDialogs& dialogs;
    OptionControls controls;
};
