// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/user_data_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

// Reads, appends to or replaces one file of raw bytes. append() and replace() both start with
// prepareFolder(), and their failures end in failed(), which returns false for them to pass on. An
// empty path, which standardPath() gives when no folder is known, reads as no bytes and fails both
// writes.
UserDataFile::UserDataFile(QString path)
    : filePath(std::move(path))
{}

QString UserDataFile::standardPath(const QString& fileName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + u'/' + fileName;
}

QByteArray UserDataFile::readAll() const
{
    QFile file(filePath);
    // The caller cannot tell a file that will not open from an empty one.
    if (filePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool UserDataFile::append(const QByteArray& bytes)
{
    if (!prepareFolder())
        return false;
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return failed(file.errorString());
    // Without the flush, an error in writing buffered bytes would only arise on closing, after
    // success was reported.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return failed(file.errorString());
    return true;
}

bool UserDataFile::replace(const QByteArray& bytes)
{
    if (!prepareFolder())
        return false;
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    // The result can go unchecked: QSaveFile remembers a write error, and commit() then fails and
    // keeps the old file.
    file.write(bytes);
    if (!file.commit())
        return failed(file.errorString());
    return true;
}

bool UserDataFile::prepareFolder()
{
    if (filePath.isEmpty())
        return failed(u"the user's data folder is unknown"_s);
    const QString folder = QFileInfo(filePath).absolutePath();
    // mkpath() also succeeds when the folder exists already.
    if (!QDir().mkpath(folder))
        return failed(u"cannot create the folder"_s);
    return true;
}

bool UserDataFile::failed(const QString& reason)
{
    // Only the first failure of this object is printed; a later success does not reset the flag.
    if (!std::exchange(failureTold, true)) {
        const QString line = u"ravlo: cannot write "_s + QDir::toNativeSeparators(filePath) +
                             u": "_s + reason + u'\n';
        std::fputs(line.toLocal8Bit().constData(), stderr);
    }
    return false;
}
