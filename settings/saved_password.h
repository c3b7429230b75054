// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/server_address.h"

#include <QString>

#include <functional>

class CredentialStore;
class QObject;
class SettingsDocument;

// Remote-console passwords, kept in the user's credential store and never
// written in clear anywhere: one entry per server, named for its address
// (HOST:PORT, the host in one case: ServerAddress::key()). The store is the
// desktop's (loadDesktopCredentialStore), reached only once a password is first
// needed, unless useCredentialStore gave another. All of these need a
// QCoreApplication.

// Asks the store for the password of the server at address and returns at
// once. done receives it; when the store holds none for it and address is the
// settings file's current server, the single entry older versions kept for
// every server, which then moves to the server's own entry; otherwise the
// clear-text password that older settings files keep in section "Server"
// (only ever read) for the current server, or empty. done runs once, unless
// context is gone by then.
void readServerPassword(const SettingsDocument& settings, const ServerAddress& address,
                        QObject* context, std::function<void(const QString& password)> done);

// Asks the store for the password of a shared database, filed under its
// name (postgresql://HOST:PORT/NAME); done receives it, or empty when the
// store holds none or cannot be reached. done runs once, unless context is
// gone by then.
void readDatabasePassword(const QString& database, QObject* context,
                          std::function<void(const QString& password)> done);

// Stores password as the one of the server at address and returns at once.
// Writes run one after another and the last change of an entry wins. When
// the store cannot be reached or refuses, the password is not saved, one line
// on standard error says so, refused receives the store's reason (unless
// context is gone by then), and later changes are not offered to the store
// again during the run.
void saveServerPassword(const ServerAddress& address, const QString& password, QObject* context,
                        std::function<void(const QString& reason)> refused);

// Removes the entry of the server at address, in turn with the writes. Once
// the store has done so, made runs; refused gets the store's reason when it
// did not. Either runs once, unless context is gone by then.
void forgetServerPassword(const ServerAddress& address, QObject* context,
                          std::function<void()> made,
                          std::function<void(const QString& reason)> refused);

// Moves the entry of the server at from to the server at to, as when a saved
// server is saved at another address; a password to already has stays. With
// keepFrom the entry at from stays as well (another saved server uses it).
// made and refused as for forgetServerPassword.
void moveServerPassword(const ServerAddress& from, const ServerAddress& to, bool keepFrom,
                        QObject* context, std::function<void()> made,
                        std::function<void(const QString& reason)> refused);

// Tells done, from the event loop, once every write made so far has finished
// or the store's time-out has passed; stored says the last one was stored.
// Worth waiting for before the program ends, so that the last change is not
// lost. done runs once, unless context is gone by then.
void afterPasswordWrites(QObject* context, std::function<void(bool stored)> done);

// The service the passwords are filed under; tests use one of their own so
// that they never touch the user's entries.
void setPasswordServiceName(const QString& serviceName);

// Keeps the passwords in store from now on (not owned, it must outlive every
// use); none goes back to the desktop's. Changes still waiting are dropped.
void useCredentialStore(CredentialStore* store);
