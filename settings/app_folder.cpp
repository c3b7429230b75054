// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/app_folder.h"

#include <QCoreApplication>
#include <QDir>

QString withTrailingSeparator(QString folder)
{
    // On Windows a forward slash ends a folder as well as a backslash does.
    if (folder.endsWith(QDir::separator()) || folder.endsWith(u'/'))
        return folder;
    folder += QDir::separator();
    return folder;
}

QString programFolder()
{
    return withTrailingSeparator(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}
