// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QObject;

// The remote-console password, kept in the user's credential store (Windows
// Credential Manager, the macOS Keychain, the Secret Service on Linux) and
// never written in clear anywhere. All of these need a QCoreApplication.

// Asks the store for the password and returns at once. done receives the
// stored password; when the store holds none, cannot be reached or does not
// answer in time, the clear-text password that older settings files keep in
// section "Server" (only ever read); otherwise empty. done runs once, unless
// context is gone by then.
void ReadSavedPassword(const QString& settingsFile, QObject* context,
                       std::function<void(const QString& password)> done);

// Replaces the stored password and returns at once. Writes run one after
// another and the last change wins. When the store cannot be reached or
// refuses, the password is not saved, one line on standard error says so, and
// later changes are not offered to the store again during the run.
void SaveSavedPassword(const QString& password);

// Runs the event loop until every write made so far has finished; true when
// the last one was stored. Worth calling before the program ends, so that the
// last change is not lost.
bool WaitForPasswordWrites();

// The service the password is filed under; tests use one of their own so
// that they never touch the user's entry.
void SetPasswordServiceName(const QString& serviceName);
