#pragma once

#include <QString>
#include <QStringList>

// The few values the windows share for the whole run.

// The program's folder, ending in one directory separator.
extern QString AppFolder;

// Set once both server channels were opened; never cleared during a run.
extern bool IsConnected;

// Set while the status channel waits for the answer to a player list request.
extern bool PlayersRequested;

// The map the server reported in the last answered read-back; empty when the
// password was refused.
extern QString CurrentMap;

// The server's short game type codes, in the order of the game type list.
// Entry k of the user-facing numbering is GameTypeCodes[k - 1].
extern QStringList GameTypeCodes;

// The answer of the last modal dialog: "CANCEL", "OK" or the chosen value.
extern QString DialogResult;

// The text a dialog's cancel button leaves in DialogResult.
inline constexpr QStringView DialogCancelled = u"CANCEL";

// The codes in list order, as the main bar installs them at start-up.
QStringList StandardGameTypeCodes();
