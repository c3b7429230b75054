// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/server_address.h"
#include "settings/settings_document.h"
#include "settings/settings_file.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

// Where one server's watch settings are kept in the settings file. The
// current server's are in the sections "Messages" and "PingWatch", where
// older copies of the program read them. A saved server's are in its own
// section, which older copies pass over, each key named after the section
// it has for the current server ("MessagesOn", "PingWatchMaxPing"), so that
// renaming or forgetting the server takes them along.
class WatchSettingsPlace {
public:
    // The current server's.
    WatchSettingsPlace() = default;
    static WatchSettingsPlace savedServer(QStringView name);
    // The first saved server at address, none when no server is saved there.
    static std::optional<WatchSettingsPlace> savedServerAt(const SettingsDocument& settings,
                                                           const ServerAddress& address);

    // The entry as this place keeps it: its default when absent or out of
    // range.
    int wholeNumber(const SettingsDocument& settings, const Settings::WholeNumberKey& key) const;
    QString text(const SettingsDocument& settings, const Settings::TextKey& key) const;
    // Whether any entry of that section (one of the current server's) is
    // kept here.
    bool holdsAnyOf(const SettingsDocument& settings, QStringView section) const;

    // Writes entries given as the current server's where this place keeps
    // them, soon (SettingsDocument::setValuesSoon): a saved server's only
    // while its section is still there.
    void writeSoon(SettingsDocument& settings, const QList<SettingsDocument::Entry>& entries) const;

private:
    explicit WatchSettingsPlace(const QString& section);

    QString sectionOf(QStringView section) const;
    QString keyOf(QStringView section, QStringView key) const;

    // Empty for the current server's.
    QString savedServerSection;
};
