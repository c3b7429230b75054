// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/keychain/keychain_store_plugin.h"

#include "settings/keychain/keychain_credential_store.h"

std::unique_ptr<CredentialStore> KeychainStorePlugin::makeStore(const QString& serviceName)
{
    return std::make_unique<KeychainCredentialStore>(serviceName);
}
