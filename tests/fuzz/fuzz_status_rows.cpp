// SPDX-License-Identifier: GPL-3.0-or-later
// Any datagram through the status reader in either game's layout, and every
// player action on every row it reads: no row is made up of nothing but the
// reply's lines, each packet keeps its header and holds no control byte, and
// a dump packet quotes the name with exactly two quotes or is refused. The
// safe form of every name can be quoted.
#include "link/packets.h"
#include "link/safe_text.h"
#include "link/status_reader.h"
#include "tests/fuzz/fuzz_check.h"
#include "ui/console/player_actions.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

// As the console calls it: the server's header line and three table headings.
constexpr int HeadingCount = 4;

constexpr PlayerAction Actions[] = {PlayerAction::Kick,       PlayerAction::Dump,
                                    PlayerAction::Ban,        PlayerAction::TempBan,
                                    PlayerAction::Screenshot, PlayerAction::ScreenshotAll};

qsizetype CountRowLines(QStringView text)
{
    qsizetype rows = 0;
    qsizetype start = 0;
    for (qsizetype feed = text.indexOf(u'\n'); feed >= 0; feed = text.indexOf(u'\n', start)) {
        if (text.sliced(start, feed - start).count(u' ') != feed - start)
            ++rows;
        start = feed + 1;
    }
    return std::max<qsizetype>(0, rows - HeadingCount);
}

void CheckPacket(PlayerAction action, const QByteArray& packet, const QString& password)
{
    const QByteArray start =
        QByteArray(PacketHeader, PacketHeaderSize) + "rcon \"" + password.toLatin1() + "\" ";
    FUZZ_CHECK(packet.startsWith(start));
    const QByteArray command = packet.sliced(start.size());
    FUZZ_CHECK(std::none_of(command.begin(), command.end(),
                            [](char byte) { return static_cast<unsigned char>(byte) < 32; }));
    if (action == PlayerAction::Dump)
        FUZZ_CHECK(command.count('"') == 2 && command.startsWith("dumpuser \"") &&
                   command.endsWith('"'));
}

void CheckRows(const QString& reply, const QList<PlayerRecord>& players)
{
    // A row may span several lines (a name holding a line feed), never fewer.
    FUZZ_CHECK(players.size() <= CountRowLines(reply));
    const QString password = u"s3cret"_s;
    for (const PlayerRecord& player : players) {
        FUZZ_CHECK(!player.address.contains(u' ') && reply.contains(player.address));

        // The two cells the table shows and the actions send.
        const TablePlayer row{QString::number(player.clientNum), player.name};
        const bool quotable = std::none_of(row.name.begin(), row.name.end(),
                                           [](QChar c) { return c == u'"' || c.unicode() < 32; });
        FUZZ_CHECK(CanQuoteName(row.name) == quotable);
        // The form for text that only mentions the player is always quotable.
        FUZZ_CHECK(CanQuoteName(SafeName(row.name)));
        FUZZ_CHECK(quotable == (SafeName(row.name) == row.name));
        for (const PlayerAction action : Actions) {
            const std::optional<QByteArray> packet = PlayerActionPacket(action, password, row);
            if (!packet) {
                FUZZ_CHECK(action == PlayerAction::Dump && !quotable);
                continue;
            }
            CheckPacket(action, *packet, password);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Decoded as the channels decode a datagram.
    const QString reply =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const StatusLayout& layout : {FirstGameStatusLayout, QuakeThreeStatusLayout})
        CheckRows(reply, ParseStatusPlayers(reply, HeadingCount, layout));
    return 0;
}
