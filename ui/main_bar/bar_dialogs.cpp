#include "bar_dialogs.h"

#include "frm_game_type.h"
#include "frm_maps.h"
#include "frm_score.h"

BarDialogs::BarDialogs(QWidget& ownerWindow, SettingsLocation settingsLocation)
    : owner(ownerWindow)
    , location(std::move(settingsLocation))
{}

frmGameType& BarDialogs::gameType()
{
    if (!gameTypeDialog)
        gameTypeDialog = new frmGameType(&owner);
    return *gameTypeDialog;
}

frmScore& BarDialogs::score()
{
    if (!scoreDialog)
        scoreDialog = new frmScore(&owner);
    return *scoreDialog;
}

frmMaps& BarDialogs::maps()
{
    // The map dialog reads its lists and CurrentMap when it is built, so it
    // must not exist before its first showing.
    if (!mapsDialog)
        mapsDialog = new frmMaps(location, &owner);
    return *mapsDialog;
}
