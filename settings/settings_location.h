#pragma once

#include <QString>
#include <QStringList>

// Where the settings file lives and where the map pictures are looked up.
// Each folder ends in one directory separator.
struct SettingsLocation {
    QString folder;             // holds "ravlo.ini"
    QStringList pictureFolders; // searched in this order for a map's bitmap
};

// The folders the settings may live in.
struct SettingsCandidates {
    QString programFolder; // the program's own folder
    QString userFolder;    // the user's configuration folder
    QString dataFolder;    // the installed data folder with the sample settings
};

// The program's folder when "ravlo.ini" there can be written (a portable copy,
// a build tree), otherwise the user's folder: an installed copy's own folder
// is read-only and would lose every change. A chosen folder without a settings
// file gets a copy of the sample from the data folder; an existing file is
// never replaced. Pictures are looked up beside the settings file, then in the
// data folder.
SettingsLocation LocateSettings(const SettingsCandidates& candidates);

// The candidates of the running program, the same for the program and its
// companion. Needs a QCoreApplication.
SettingsCandidates RunningProgramCandidates();
