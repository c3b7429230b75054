// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/user_data_file.h"

#include <QString>
#include <QStringView>

// The lasting copy of the console's action log: one line per entry, the
// entry as the log field shows it followed by the server it was sent to in
// parentheses, e.g. "[21/12/2026 14/05/09] Admin kick: Red Baron (203.0.113.7:28960)".
class ActionLogFile {
public:
    // "actions.log" in the user's data folder.
    static QString standardPath();

    explicit ActionLogFile(const QString& filePath);

    void append(QStringView entry, QStringView serverAddress);

private:
    UserDataFile file;
};
