// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/server_address.h"

#include <QString>

class QLineEdit;
class SettingsDocument;

// The server, port and password fields of the bar, the server and port kept
// in step with the settings file.
struct ConnectionFields {
    QLineEdit* txtServer;
    QLineEdit* txtPort;
    QLineEdit* txtPassword;
};

// Fills the server and port fields from the settings, writing the defaults
// of absent entries.
void fillServerFields(const ConnectionFields& fields, SettingsDocument& settings);

// Stores every later change of the server or port, whoever makes it, soon
// after the edits pause (SettingsDocument::setValuesSoon).
void writeThroughChanges(const ConnectionFields& fields, SettingsDocument& settings);

// The server the fields name (port 0 when the port field holds no port).
ServerAddress addressIn(const ConnectionFields& fields);
// HOST:PORT as typed, for showing.
QString addressText(const ConnectionFields& fields);

// A host:port text on the clipboard goes into the server and port fields;
// anything else changes nothing.
void importClipboardAddress(const ConnectionFields& fields);
