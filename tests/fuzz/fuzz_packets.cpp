// SPDX-License-Identifier: GPL-3.0-or-later
// The packet builders on any text, lone surrogates included: each packet is
// the header, then its command line encoded once, one byte per character.
#include "link/packets.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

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

void checkScreenshot(QStringView password, QStringView client)
{
    const QByteArray packet = Packets::screenshotPlayer(password, client);
    const QByteArray start = expected(password, u"PB_SV_GetSs ");
    FUZZ_CHECK(packet.startsWith(start));
    const QByteArray slot = packet.sliced(start.size());
    bool isNumber = false;
    const qint64 number = slot.toLongLong(&isNumber);
    FUZZ_CHECK(isNumber && slot == QByteArray::number(number));
    const bool plainClient =
        !client.isEmpty() && client.size() < 10 &&
        std::all_of(client.begin(), client.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (plainClient)
        FUZZ_CHECK(number == client.toLongLong() + 1);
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
    const QString variable = textOf(input.takeSizedBytes());
    const QString text = textOf(input.takeRest());

    FUZZ_CHECK(Packets::encodeWire(text) == encoded(text));
    FUZZ_CHECK(Packets::build(password, text) == expected(password, text));
    FUZZ_CHECK(Packets::freeCommand(password, text) == expected(password, text));
    FUZZ_CHECK(Packets::say(password, text) == expected(password, QString(u"say " % text)));
    FUZZ_CHECK(Packets::kickPlayer(password, text) ==
               expected(password, QString(u"clientkick " % text)));
    FUZZ_CHECK(Packets::banPlayer(password, text) ==
               expected(password, QString(u"banclient " % text)));
    FUZZ_CHECK(Packets::tempBanPlayer(password, text) ==
               expected(password, QString(u"tempbanclient " % text)));
    FUZZ_CHECK(Packets::dumpPlayer(password, text) ==
               expected(password, QString(u"dumpuser \"" % text % u'"')));
    FUZZ_CHECK(Packets::changeMap(password, text) ==
               expected(password, QString(u"map \"" % text % u'"')));
    FUZZ_CHECK(Packets::setGameType(password, text) ==
               expected(password, QString(u"g_gametype \"" % text % u'"')));
    FUZZ_CHECK(Packets::setFriendlyFire(password, text) ==
               expected(password, QString(u"scr_friendlyfire \"" % text % u'"')));
    FUZZ_CHECK(Packets::setTeamBalance(password, text) ==
               expected(password, QString(u"scr_teambalance \"" % text % u'"')));
    FUZZ_CHECK(Packets::setLimit(password, variable, text) ==
               expected(password, QString(variable % u" \"" % text % u'"')));
    FUZZ_CHECK(Packets::readVariable(password, text) == expected(password, text));
    FUZZ_CHECK(Packets::playerList(password) == expected(password, u"status"));
    FUZZ_CHECK(Packets::readStatus(password) == expected(password, u"status"));
    FUZZ_CHECK(Packets::screenshotAllPlayers(password) == expected(password, u"pb_sv_getss"));
    checkScreenshot(password, text);
    return 0;
}
