// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/credential_store.h"

#include <QString>

#include <memory>

// The desktop's credential store, its entries filed under serviceName: made
// by its plugin (ravlo_keychain, by QtKeychain), which is loaded only now,
// from the program's folder or the installed layout's plugin folder
// (LIBDIR/ravlo beside BINDIR), else from Qt's library paths. Without a
// session bus on Linux nothing is loaded or started and the store counts as
// unreachable, as it does when the plugin cannot be loaded; changes say why.
// Needs a QCoreApplication.
std::unique_ptr<CredentialStore> loadDesktopCredentialStore(const QString& serviceName);
