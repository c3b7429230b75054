// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/action_log_file.h"

#include "link/safe_text.h"

using namespace Qt::StringLiterals;

QString ActionLogFile::standardPath()
{
    return UserDataFile::standardPath(u"actions.log"_s);
}

ActionLogFile::ActionLogFile(const QString& filePath)
    : file(filePath)
{}

void ActionLogFile::append(QStringView entry, QStringView serverAddress)
{
    // A player picks their own name; a line break in it must not split the
    // record or forge a second one.
    const QString line = logLine(QString(entry % u" ("_s % serverAddress % u')')) + u'\n';
    file.append(line.toUtf8());
}
