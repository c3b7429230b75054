// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/credential_store.h"

#include <QString>
#include <QtPlugin>

#include <memory>

// What the plugin of the desktop's credential store gives: the store, its
// entries filed under serviceName. The program loads the plugin when a
// password is first needed (loadDesktopCredentialStore), so that the
// store's libraries cost nothing at start.
class CredentialStorePlugin {
public:
    virtual ~CredentialStorePlugin() = default;

    virtual std::unique_ptr<CredentialStore> makeStore(const QString& serviceName) = 0;
};

#define RavloCredentialStorePluginIid "org.example.ravlo.CredentialStorePlugin/1"
Q_DECLARE_INTERFACE(CredentialStorePlugin, RavloCredentialStorePluginIid)
