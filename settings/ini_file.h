// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

class IniDocument;

// Initialisation files, each opened for one access through a SettingsDocument
// of its own, for a one-off read or write. Names match without regard to
// case; the text is single-byte (Latin-1); a hand-prepared file keeps every
// line a write does not change, and its own line ending.

// The value of key in section, at most 254 characters; defaultValue when the
// file, the section or the key is missing or the file cannot be read.
QString ReadIniString(const QString& file, QStringView section, QStringView key,
                      const QString& defaultValue);

// The value of key in section, at most 254 characters; nothing when the file,
// the section or the key is missing or the file cannot be read.
std::optional<QString> FindIniString(const QString& file, QStringView section, QStringView key);

// Stores value under key in section, creating the file and the section when
// missing; a file that already gives back this value is not touched. The new
// file replaces the old one only once it is written whole, with the old one's
// permissions, so a failed write leaves the old file as it was; returns
// whether the file now holds the value. Line breaks in value become spaces;
// a key that CanStoreAsKey refuses is not written at all.
bool WriteIniString(const QString& file, QStringView section, QStringView key, QStringView value);

// The section's entries in file order, each "key=value"; none for a missing
// or empty section.
QStringList ReadIniSection(const QString& file, QStringView section);

// The whole file, parsed; empty for a missing or unreadable file.
IniDocument ReadIniDocument(const QString& file);

// Runs edit on the file's text and stores the result when it differs, whole
// or not at all, as WriteIniString does; false when the file could not be
// read or written.
bool EditIniFile(const QString& file, const std::function<void(IniDocument& document)>& edit);
