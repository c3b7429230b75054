// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/fuzz_input.h"

#include <algorithm>

// Walks a copy of the input with one cursor: each take reads at position and moves it forward, so
// the order of the calls decides which bytes end up in which piece.
FuzzInput::FuzzInput(const std::uint8_t* data, std::size_t size)
    : bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
{}

std::uint8_t FuzzInput::takeByte()
{
    return atEnd() ? 0 : static_cast<std::uint8_t>(bytes[position++]);
}

QByteArray FuzzInput::takeBytes(qsizetype length)
{
    // At the end this is 0, so the piece is empty and position stays at the size.
    const qsizetype taken = std::min(length, bytes.size() - position);
    QByteArray piece = bytes.mid(position, taken);
    position += taken;
    return piece;
}

QByteArray FuzzInput::takeSizedBytes()
{
    return takeBytes(takeByte());
}

QByteArray FuzzInput::takeRest()
{
    QByteArray rest = bytes.mid(position);
    position = bytes.size();
    return rest;
}

QString FuzzInput::utf16Of(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size() / 2);
    // An odd last byte is dropped: 41 00 42 gives just U+0041.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<std::uint8_t>(bytes[i]);
        const auto high = static_cast<std::uint8_t>(bytes[i + 1]);
        text.append(QChar(static_cast<char16_t>(low | (high << 8))));
    }
    return text;
}
