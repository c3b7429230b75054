// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings_location.h"
#include "ui/dialogs/picker_dialog.h"

#include <QString>

#include <memory>

namespace Ui {
class MapDialog;
}

class SettingsDocument;

// Picks the map to change to: a standard map from the settings file, shown
// with its preview picture, or one of the user's own map names, which are
// remembered in the settings file. Its buttons only hide it, so lists and
// selection stay.
class MapDialog : public PickerDialog {
    Q_OBJECT

public:
    // Loads both lists from the settings and selects the server's current
    // map, so it is meant to be built at the first showing. The pictures
    // come from the location's picture folders.
    MapDialog(SettingsDocument& settings, const SettingsLocation& location,
              const QString& currentMap, QWidget* parent = nullptr);
    ~MapDialog() override;

    // The map name confirmed last.
    QString chosenMap() const { return chosen; }

private:
    void setUpForm();
    void connectControls();
    void loadLists();
    void selectCurrentMap(const QString& currentMap);
    void showPreview();
    bool takeStandardMap();
    bool takeUserMap();
    // Adds the typed name to the user's list and the file; false, with the
    // reason shown, for a name the file cannot keep.
    bool rememberUserMap();

    std::unique_ptr<Ui::MapDialog> ui;
    QStringList pictureFolders;
    SettingsDocument& settings;
    QString chosen;
};
