// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/session_bus.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

using namespace Qt::StringLiterals;

// Looks only at the environment and the file system; a non-empty address counts without a
// connection being tried.
bool sessionBusAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // With an empty folder, QDir would look in the current directory.
    return !runtimeFolder.isEmpty() && QFileInfo::exists(QDir(runtimeFolder).filePath(u"bus"_s));
#else
    return true;
#endif
}
