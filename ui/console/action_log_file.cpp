// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/console/action_log_file.h"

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
    QString line = entry % u" ("_s % serverAddress % u")\n"_s;
    // A player picks their own name; a line break in it must not split the
    // record or forge a second one.
    for (qsizetype at = 0; at < line.size() - 1; ++at) {
        if (line[at].unicode() < 32)
            line[at] = u' ';
    }
    file.append(line.toUtf8());
}
