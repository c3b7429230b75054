// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The scheduled messages' lines, kept in "phrases.txt" beside the settings
// file: Latin-1, one line each.

QString phraseFilePath(const QString& settingsFile);

// The file's lines without their line ends; blank lines are left out. None
// for a missing or unreadable file. Of a file larger than the reader takes,
// only its start.
QStringList readPhrases(const QString& phraseFile);

// True when the file is larger than ReadPhrases() takes: writing the lines
// read back would cut it short.
bool isPhraseFileTooLarge(const QString& phraseFile);

// Replaces the file only once the new one is written whole, so a failed
// write leaves the old lines as they were.
bool writePhrases(const QString& phraseFile, const QStringList& phrases);
