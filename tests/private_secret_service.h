// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Tests that store a password do it only inside the throw-away Secret Service
// of scripts/with-secret-service.sh, which marks its private session bus with
// this variable; anywhere else the store is the user's own.
inline bool insidePrivateSecretService()
{
    return qEnvironmentVariableIsSet("RAVLO_PRIVATE_SECRET_BUS");
}

// Leaves the program no credential store to reach: the Secret Service is
// found on the session bus, and without a display no bus is started for it.
// Call it before the first store job.
inline void cutOffCredentialStore()
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ravlo-test-bus");
    qunsetenv("DISPLAY");
}
