// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// A file of the user's own records (command history, action log) in the
// per-user data folder. Such a file is a convenience: when it cannot be
// written the program goes on, and the first failure is told with one line on
// standard error, later ones not at all.
class UserDataFile {
public:
    explicit UserDataFile(QString path);

    // fileName inside QStandardPaths::AppDataLocation; empty when the
    // platform has no such folder.
    static QString standardPath(const QString& fileName);

    QString path() const { return filePath; }

    // The whole file; empty when it does not exist or cannot be read.
    QByteArray readAll() const;
    // Adds bytes at the end, creating the folder and the file as needed.
    bool append(const QByteArray& bytes);
    // Replaces the whole file at once, so a failure mid-way keeps the old one.
    bool replace(const QByteArray& bytes);

private:
    bool prepareFolder();
    bool failed(const QString& reason);

    QString filePath;
    bool failureTold = false;
};
