// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Cuts one fuzzer input into the pieces a target needs. Every take succeeds:
// past the end a piece is simply shorter or empty, so any input is usable.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size);

    bool atEnd() const { return position >= bytes.size(); }

    // One byte, 0 past the end.
    std::uint8_t takeByte();

    // The next length bytes, or what is left of them.
    QByteArray takeBytes(qsizetype length);

    // A piece whose length is given by the byte in front of it.
    QByteArray takeSizedBytes();

    // Everything not taken yet.
    QByteArray takeRest();

    // The bytes as UTF-16 code units, two bytes each (low byte first), so any
    // string can come out, lone surrogates included.
    static QString utf16Of(const QByteArray& bytes);

private:
    QByteArray bytes;
    qsizetype position = 0;
};
