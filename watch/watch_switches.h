// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Whether the scheduled messages or the ping watch were left switched on, so
// that the program sets them going again at start.
bool AnyWatchSwitchedOn(const QString& settingsFile);
