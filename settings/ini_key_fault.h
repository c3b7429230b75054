// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <optional>

// Why a name cannot serve as a key of an initialisation file: written as a
// key, it would not come back from the file as the same name, alone on its line.
enum class IniKeyFault {
    Empty,            // nothing to find again
    TooLong,          // a file grown by such names soon gets too big to read
    ControlCharacter, // a line break starts a line of its own; others are garbage
    NotLatin1,        // the file holds one byte per character
    OuterSpace,       // reading trims it away
    LeadingMark,      // ';' starts a comment, '[' a section
    EqualsSign,       // the value would start there
};

inline constexpr qsizetype MaxIniKeyLength = 254;

// The first thing that keeps name from being stored as a key; nothing when
// SettingsDocument::sectionEntries would give it back unchanged.
std::optional<IniKeyFault> iniKeyFaultOf(QStringView name);

inline bool canStoreAsKey(QStringView name)
{
    return !iniKeyFaultOf(name).has_value();
}
