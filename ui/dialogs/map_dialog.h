#pragma once

#include "settings/settings_location.h"

#include <QDialog>

#include <memory>

namespace Ui {
class MapDialog;
}

// Picks the map to change to: a standard map from the settings file, shown
// with its preview picture, or one of the user's own map names, which are
// remembered in the settings file. Answers with the map name through
// DialogResult. Its buttons only hide it, so lists and selection stay.
class MapDialog : public QDialog {
    Q_OBJECT

public:
    // Loads both lists from the settings file and selects CurrentMap, so it
    // is meant to be built at the first showing.
    explicit MapDialog(const SettingsLocation& location, QWidget* parent = nullptr);
    ~MapDialog() override;

    // Esc and the close box answer as "Cancel" does.
    void reject() override;

private:
    void loadLists();
    void selectCurrentMap();
    void showPreview();
    void confirmStandardMap();
    void confirmUserMap();
    void rememberUserMap();
    void cancel();

    std::unique_ptr<Ui::MapDialog> ui;
    QStringList pictureFolders;
    QString settingsFile;
};
