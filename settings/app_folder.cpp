// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/app_folder.h"

#include <QCoreApplication>
#include <QDir>

QString EnsureTrailingBackslash(QString folder)
{
    // On Windows a forward slash ends a folder as well as a backslash does.
    if (folder.endsWith(QDir::separator()) || folder.endsWith(u'/'))
        return folder;
    folder += QDir::separator();
    return folder;
}

QString ProgramFolder()
{
    return EnsureTrailingBackslash(
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}
