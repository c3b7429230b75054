// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/credential_store_plugin.h"

#include <QObject>

// The plugin that makes the desktop's store by QtKeychain.
class KeychainStorePlugin : public QObject, public CredentialStorePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RavloCredentialStorePluginIid)
    Q_INTERFACES(CredentialStorePlugin)

public:
    std::unique_ptr<CredentialStore> makeStore(const QString& serviceName) override;
};
