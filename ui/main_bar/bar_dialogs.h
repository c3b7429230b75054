#pragma once

#include "settings_location.h"

class QWidget;
class frmGameType;
class frmMaps;
class frmScore;

// The bar's three dialogs, each created the first time it is needed and then
// kept (hidden between showings) so it keeps its contents for the run.
class BarDialogs {
public:
    BarDialogs(QWidget& owner, SettingsLocation location);

    frmGameType& gameType();
    frmScore& score();
    frmMaps& maps();

private:
    QWidget& owner;
    SettingsLocation location;
    frmGameType* gameTypeDialog = nullptr;
    frmScore* scoreDialog = nullptr;
    frmMaps* mapsDialog = nullptr;
};
