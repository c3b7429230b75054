// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/saved_password.h"

#include <QObject>
#include <QTest>

#include <optional>

// The saved password as the store gives it, waited for.
inline QString ReadNow(const QString& settingsFile)
{
    QObject context;
    std::optional<QString> password;
    ReadSavedPassword(settingsFile, &context,
                      [&password](const QString& read) { password = read; });
    // The store's own time-out is 30 s.
    if (!QTest::qWaitFor([&password] { return password.has_value(); }, 35000))
        return QStringLiteral("(no answer)");
    return *password;
}
