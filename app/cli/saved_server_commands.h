// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cli/server_run.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class SettingsDocument;

// What ravlo-cli does with the list of saved servers; each gives the exit
// code and says on standard error what went wrong.

int listSavedServers(const SettingsDocument& settings, bool json);

// Told the exit code once a change has ended, the store's part included.
using ChangeEnded = std::function<void(int exitCode)>;

// Saves NAME as HOST:PORT; an existing server of that name keeps its game
// profile and pacing. A password given goes into the credential store.
void saveServer(SettingsDocument& settings, const QString& name, const QString& address,
                const std::optional<QString>& password, const ChangeEnded& ended);

// Removes the server, and its password unless another saved server or the
// current one uses that address.
void forgetServer(SettingsDocument& settings, const QString& name, const ChangeEnded& ended);

// The server --server names: a saved server, else HOST:PORT; without it the
// settings file's current server. Nothing, and error set, when it is neither.
std::optional<ServerRun::Target> chosenServer(SettingsDocument& settings, const QString& server,
                                              QString& error);

// Every saved server, in the file's order.
QList<ServerRun::Target> allServers(const SettingsDocument& settings);
