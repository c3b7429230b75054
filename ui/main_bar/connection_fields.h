#pragma once

#include <QString>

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

// Fills the fields from the settings file and the saved password.
void FillFromSettings(const ConnectionFields& fields, const QString& settingsFile);

// A host:port text on the clipboard goes into the server and port fields;
// anything else changes nothing.
void ImportClipboardAddress(const ConnectionFields& fields);
