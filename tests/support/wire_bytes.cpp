// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/wire_bytes.h"

QByteArray Wire(QByteArrayView text)
{
    return RequestHeader + text.toByteArray();
}

QByteArray RconDatagram(const QByteArray& password, const QByteArray& command)
{
    const QByteArray text = "rcon \"" + password + "\" " + command;
    return Wire(text);
}

QByteArray PrintAnswer(const QByteArray& text)
{
    return AnswerHeader + text;
}

QString PrintAnswerText(const QString& text)
{
    return QString::fromLatin1(AnswerHeader) + text;
}
