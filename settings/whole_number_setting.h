#pragma once

#include "settings_file.h"

#include <QString>

// The entry's value in the settings file; its default when the value is not a
// whole number in range. An absent entry is written with its default, so
// that users find it; a bad one is left for them to mend.
int ReadWholeNumber(const QString& settingsFile, const Settings::WholeNumberKey& entry);

// Stores value, brought into the entry's range.
bool WriteWholeNumber(const QString& settingsFile, const Settings::WholeNumberKey& entry,
                      int value);
