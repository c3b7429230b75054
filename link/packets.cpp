// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/packets.h"

#include <QList>
#include <QStringBuilder>

#include <algorithm>

QByteArray Packets::encodeWire(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // One character per byte: a pair of surrogates is one character, so it
    // becomes a single "?".
    for (const char32_t codePoint : text.toUcs4())
        bytes.append(codePoint <= 0xFF ? static_cast<char>(codePoint) : '?');
    return bytes;
}

bool Packets::isLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

bool Packets::fitsOneRequest(QStringView password, QStringView command)
{
    return build(password, command).size() - PacketHeaderSize <= MaxRequestTextBytes;
}

QByteArray Packets::build(QStringView password, QStringView command, QByteArrayView header)
{
    // Inserted exactly as given: the server has no escape for a quote.
    return header.toByteArray() + encodeWire(QString(u"rcon \"" % password % u"\" " % command));
}
