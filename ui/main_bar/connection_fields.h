// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QLineEdit;

// The server, port and password fields of the bar, kept in step with the
// settings file and the saved password.
struct ConnectionFields {
    QLineEdit* txtServer;
    QLineEdit* txtPort;
    QLineEdit* txtPassword;
};

// Stores every later change of a field at once, whoever makes it.
void WriteThroughChanges(const ConnectionFields& fields, const QString& settingsFile);

// Fills the server and port fields from the settings file.
void FillServerFields(const ConnectionFields& fields, const QString& settingsFile);

// Asks for the saved password and returns at once; the field is filled once
// the credential store has answered, unless the user typed meanwhile, and
// filled runs then.
void FillPassword(QLineEdit* txtPassword, const QString& settingsFile,
                  std::function<void()> filled);

// A host:port text on the clipboard goes into the server and port fields;
// anything else changes nothing.
void ImportClipboardAddress(const ConnectionFields& fields);
