// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/saved_password.h"
#include "tests/support/password_writes.h"

#include <QObject>
#include <QTest>

#include <optional>

namespace {

// Beyond the store's own time-out, which answers first.
constexpr int LongestWaitMs = 35000;

} // namespace

bool waitForPasswordWrites()
{
    QObject context;
    std::optional<bool> stored;
    afterPasswordWrites(&context, [&stored](bool lastStored) { stored = lastStored; });
    return QTest::qWaitFor([&stored] { return stored.has_value(); }, LongestWaitMs) && *stored;
}
