// SPDX-License-Identifier: GPL-3.0-or-later
// The packet builder on any text, lone surrogates included: each packet is
// the header, then its command line encoded once, one byte per character.
#include "link/packets.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

#include <QByteArray>
#include <QString>

using namespace Qt::StringLiterals;

namespace {

// The encoding, written out independently of the one under test: a byte for
// every character Latin-1 holds, one "?" for any other character, where a
// surrogate pair is one character and a lone surrogate is one too.
QByteArray encoded(QStringView text)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append(unit <= 0xFF ? static_cast<char>(unit) : '?');
    }
    return bytes;
}

QByteArray expected(QStringView password, QStringView command)
{
    return QByteArray(PacketHeader, PacketHeaderSize) +
           encoded(QString(u"rcon \"" % password % u"\" " % command));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const bool anyString = (input.takeByte() & 1) != 0;
    const auto textOf = [anyString](const QByteArray& bytes) {
        return anyString ? FuzzInput::utf16Of(bytes) : QString::fromLatin1(bytes);
    };
    const QString password = textOf(input.takeSizedBytes());
    const QString text = textOf(input.takeRest());

    FUZZ_CHECK(Packets::encodeWire(text) == encoded(text));
    FUZZ_CHECK(Packets::build(password, text) == expected(password, text));
    return 0;
}
