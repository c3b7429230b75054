// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Where the settings file lives and where the map pictures are looked up.
// Each folder ends in one directory separator.
struct SettingsLocation {
    // A folder alone holds both the settings file and the pictures.
    SettingsLocation(const QString& folder); // NOLINT(google-explicit-constructor)
    SettingsLocation(const QString& folder, QStringList pictureFolders);

    QString folder;             // holds "ravlo.ini"
    QStringList pictureFolders; // searched in this order for a map's bitmap
};

// The folders the settings may live in.
struct SettingsCandidates {
    QString programFolder; // the program's own folder
    QString userFolder;    // the user's configuration folder
    QString dataFolder;    // the installed data folder with the sample settings
};

// The program's folder when "ravlo.ini" there can be written and is there (a
// portable copy) or no installed sample is beside the program (a build tree).
// Otherwise the user's folder: an installed copy's own folder is read-only and
// would lose every change, or is a system folder root could write into. The
// user's folder gets a copy of the installed sample on the first start; an
// existing file is never replaced. Nothing is created in an installed copy's
// folder to find out. Pictures are looked up beside the settings file, then
// in the data folder.
SettingsLocation locateSettings(const SettingsCandidates& candidates);

// The candidates of the running program, the same for the program and its
// companion. Needs a QCoreApplication.
SettingsCandidates runningProgramCandidates();
