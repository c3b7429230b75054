// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/credential_store.h"

// The desktop's credential store by QtKeychain (Windows Credential Manager,
// the macOS Keychain, the Secret Service on Linux), every entry filed under
// one service name.
class KeychainCredentialStore : public CredentialStore {
public:
    explicit KeychainCredentialStore(const QString& serviceName);

    void read(const QString& entry, QObject* context, ReadDone done) override;
    void change(const QString& entry, const std::optional<QString>& password,
                ChangeDone done) override;

private:
    QString service;
};
