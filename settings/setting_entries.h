// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings_document.h"
#include "settings/settings_file.h"

#include <QString>

#include <optional>

// Entries of the settings table, read from the settings document's cache.
// Reading never writes: a start that changes nothing leaves the file as it was.

// The entry's value; its default when absent or not a whole number in range.
// A bad value is left in the file for the user to mend.
int readWholeNumber(const SettingsDocument& settings, const Settings::WholeNumberKey& entry);
// The entry's value, or none when the file lacks it or holds no whole number
// in its range.
std::optional<int> findWholeNumber(const SettingsDocument& settings,
                                   const Settings::WholeNumberKey& entry);
// The entry holding value, brought into its range, for one change of several
// entries (SettingsDocument::setValues).
SettingsDocument::Entry wholeNumberEntry(const Settings::WholeNumberKey& entry, int value);
// Stores value, brought into the entry's range.
bool writeWholeNumber(SettingsDocument& settings, const Settings::WholeNumberKey& entry, int value);

QString readText(const SettingsDocument& settings, const Settings::TextKey& entry);
SettingsDocument::Entry textEntry(const Settings::TextKey& entry, const QString& value);
