// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings_file.h"

#include <QString>

// Entries of the settings table, read and written one at a time. Reading
// never writes: a start that changes nothing leaves the file as it was.

// The entry's value; its default when absent or not a whole number in range.
// A bad value is left in the file for the user to mend.
int ReadWholeNumber(const QString& settingsFile, const Settings::WholeNumberKey& entry);
// Writes the entry's default when the file lacks it, so that users find it.
void WriteDefaultWhenAbsent(const QString& settingsFile, const Settings::WholeNumberKey& entry);
// Stores value, brought into the entry's range.
bool WriteWholeNumber(const QString& settingsFile, const Settings::WholeNumberKey& entry,
                      int value);

QString ReadText(const QString& settingsFile, const Settings::TextKey& entry);
bool WriteText(const QString& settingsFile, const Settings::TextKey& entry, QStringView value);
