// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Small routines that cut server answers, settings sections and clipboard text
// apart. Their rules decide which token lands in which field, so they are
// exact to the character. "Trim" removes spaces (code 32) only.

// The line every answer datagram starts with, as read: four 0xFF bytes and
// "print".
inline constexpr QStringView AnswerHeaderText = u"\xFF\xFF\xFF\xFFprint\n";

// Spaces only: tabs, CR, LF and NUL are kept.
QString trimSpaces(QStringView text);

// The lines of text, each ended by a line feed, after dropping the first
// skipCount of them. Text after the last line feed is not a line. Lines are
// kept as they are (no trimming, CR kept).
QStringList splitReplyLines(QStringView text, int skipCount);

// Replaces every occurrence of search; inserted text is never searched again.
QString replaceAll(QString text, QStringView search, QStringView replacement);

// Trims text, then returns what stands before the first separator and leaves
// in text what follows it. Without a separator the whole trimmed text is the
// head and text becomes empty.
QString splitHead(QString& text, QChar separator);

// Returns what follows the last space and leaves in text what precedes it,
// trimmed. Without a space the whole text is the word and text becomes empty.
QString popLastWord(QString& text);

// Drops every colour code: a caret and the character after it, unless that
// is another caret or there is none (such a caret is drawn as it is).
QString stripColourCodes(QStringView text);

// The value of a `"NAME" is:"VALUE^7" ...` line: from four characters after
// "is:" up to the next caret; empty without "is:" or without that caret.
QString cvarValueOf(QStringView line);

// The number at the start of text (after leading spaces), rounded to a whole
// number; 0 when the text does not start with one. Clamped to [min, max].
qint64 numberAtStart(QStringView text, qint64 min, qint64 max);
