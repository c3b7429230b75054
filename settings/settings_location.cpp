// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_location.h"

#include "build_info.h"
#include "settings/app_folder.h"
#include "settings/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

QString asFolder(const QString& path)
{
    return withTrailingSeparator(QDir::toNativeSeparators(QDir::cleanPath(path)));
}

// Trying is the only sure test: permission bits say nothing about read-only
// mounts, and root passes them all. An existing file is opened for appending,
// which creates nothing; otherwise a file is made and removed again.
bool canWrite(const QString& file)
{
    const bool existed = QFile::exists(file);
    QFile probe(file);
    if (!probe.open(QIODevice::Append))
        return false;
    probe.close();
    if (!existed)
        probe.remove();
    return true;
}

void copySampleIfAbsent(const QString& folder, const QString& dataFolder)
{
    const QString file = Settings::filePath(folder);
    if (QFile::exists(file))
        return;
    QDir().mkpath(folder);
    // QFile::copy never replaces an existing file, so a file that appeared
    // meanwhile stays as it is.
    if (QFile::copy(Settings::filePath(dataFolder), file))
        QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
}

// An installed copy has its sample in the data folder. Unless someone put a
// settings file beside it on purpose, its folder is no place for one, even
// when it can be written (root, a prefix in the home folder), and nothing is
// tried there: it may be a system folder.
bool keepsSettingsBeside(const QString& programFolder, const QString& dataFolder)
{
    const QString file = Settings::filePath(programFolder);
    if (!QFile::exists(file) && QFile::exists(Settings::filePath(dataFolder)))
        return false;
    return canWrite(file);
}

} // namespace

SettingsLocation::SettingsLocation(const QString& settingsFolder)
    : SettingsLocation(settingsFolder, {withTrailingSeparator(settingsFolder)})
{}

SettingsLocation::SettingsLocation(const QString& settingsFolder, QStringList pictures)
    : folder(withTrailingSeparator(settingsFolder))
    , pictureFolders(std::move(pictures))
{}

SettingsLocation locateSettings(const SettingsCandidates& candidates)
{
    const QString programFolder = asFolder(candidates.programFolder);
    const QString dataFolder = asFolder(candidates.dataFolder);
    QString folder = programFolder;
    if (!keepsSettingsBeside(programFolder, dataFolder)) {
        folder = asFolder(candidates.userFolder);
        copySampleIfAbsent(folder, dataFolder);
    }

    QStringList pictureFolders{folder};
    if (dataFolder != folder)
        pictureFolders.append(dataFolder);
    return {folder, pictureFolders};
}

SettingsCandidates runningProgramCandidates()
{
    // The program's name, not the running executable's, so that the
    // companion finds the program's file.
    const QString userFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/ravlo"_s;
    const QString dataFolder = QDir(QCoreApplication::applicationDirPath())
                                   .filePath(BuildInfo::DataFolderFromProgram.toString());
    return {programFolder(), userFolder, dataFolder};
}
