// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/wire_bytes.h"

#include <QList>

// Builds the datagrams and answers that tests compare or send, by putting a fixed header before
// the text, and picks single values out of a public answer.
QByteArray wire(QByteArrayView text)
{
    return RequestHeader + text.toByteArray();
}

QByteArray rconDatagram(const QByteArray& password, const QByteArray& command)
{
    const QByteArray text = "rcon \"" + password + "\" " + command;
    return wire(text);
}

QByteArray printAnswer(const QByteArray& text)
{
    return AnswerHeader + text;
}

QString printAnswerText(const QString& text)
{
    return QString::fromLatin1(AnswerHeader) + text;
}

QByteArray publicAnswerValue(const QByteArray& answer, const QByteArray& key)
{
    // Splitting "\a\1\b\2" gives an empty piece, then a, 1, b, 2, so keys sit at odd places.
    const QList<QByteArray> pairs = answer.split('\n').value(1).split('\\');
    for (qsizetype at = 1; at + 1 < pairs.size(); at += 2) {
        if (pairs.at(at) == key)
            return pairs.at(at + 1);
    }
    return {};
}
