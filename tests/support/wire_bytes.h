// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// What a request starts with on the wire: four 0xFF bytes and 0x02.
inline const QByteArray RequestHeader("\xFF\xFF\xFF\xFF\x02");
// What a server answer starts with: four 0xFF bytes and "print", a line.
inline const QByteArray AnswerHeader("\xFF\xFF\xFF\xFFprint\n");

// The whole request as the server receives it: header, then text.
QByteArray wire(QByteArrayView text);

// The remote-console request for command with password.
QByteArray rconDatagram(const QByteArray& password, const QByteArray& command);

// A server answer: header, then text.
QByteArray printAnswer(const QByteArray& text);

// A server answer as the program reads it, decoded as Latin-1.
QString printAnswerText(const QString& text);

// The value of key in the `\key\value` line of a public query's answer;
// empty when the answer has no such key.
QByteArray publicAnswerValue(const QByteArray& answer, const QByteArray& key);
