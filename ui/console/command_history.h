// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/user_data_file.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QLineEdit;

// Earlier commands of a command field, as in a shell: Up steps to older ones,
// Down back to newer ones and finally to what was being typed. The last
// Capacity distinct commands are kept in a file between runs.
class CommandHistory : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype Capacity = 200;

    // "command-history.txt" in the user's data folder.
    static QString standardPath();

    // Loads the commands kept in filePath and takes the Up and Down keys of
    // field, which also becomes the parent.
    CommandHistory(QLineEdit* field, const QString& filePath);

    // Makes command the newest entry; an equal earlier entry goes. A command
    // holding the password (or with a line break, which the file could not
    // keep) is not kept, and neither is any earlier entry that holds it.
    void record(const QString& command, const QString& password);

    // Newest first.
    QStringList entries() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int direction);
    void save();

    QLineEdit* field;
    UserDataFile file;
    QStringList commands;    // oldest first, as in the file
    qsizetype position = -1; // index into commands while browsing, else -1
    QString draft;
};
