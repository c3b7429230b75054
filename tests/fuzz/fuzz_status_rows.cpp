// SPDX-License-Identifier: GPL-3.0-or-later
// Any datagram through the status reader in either game's layout, and every
// player action on every row it reads: no row is made up of nothing but the
// reply's lines, each command holds no character that cannot be quoted, and
// a dump quotes the name with exactly two quotes. The safe form of every name
// can be quoted.
#include "link/game_profile.h"
#include "link/player_action.h"
#include "link/safe_text.h"
#include "link/status_reader.h"
#include "tests/fuzz/fuzz_check.h"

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

qsizetype countRowLines(QStringView text)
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

void checkCommand(PlayerAction action, const QString& command)
{
    FUZZ_CHECK(std::none_of(command.begin(), command.end(), [](QChar c) {
        return c == u';' || c.unicode() < 32 || c.unicode() == 0x7F || c.unicode() > 0xFF;
    }));
    // A game that dumps by name quotes it; one that dumps by number does not.
    if (action == PlayerAction::Dump && command.startsWith(u"dumpuser \""))
        FUZZ_CHECK(command.count(u'"') == 2 && command.endsWith(u'"'));
    else
        FUZZ_CHECK(!command.contains(u'"'));
}

void checkRows(const QString& reply, const QList<PlayerRecord>& players)
{
    // A row may span several lines (a name holding a line feed), never fewer.
    FUZZ_CHECK(players.size() <= countRowLines(reply));
    for (const PlayerRecord& player : players) {
        FUZZ_CHECK(!player.address.contains(u' ') && reply.contains(player.address));

        const bool quotable = std::none_of(player.name.begin(), player.name.end(), [](QChar c) {
            return c == u'"' || c == u';' || c.unicode() < 32 || c.unicode() == 0x7F ||
                   c.unicode() > 0xFF;
        });
        FUZZ_CHECK(canQuoteName(player.name) == quotable);
        // The form for text that goes back to the server is always quotable.
        FUZZ_CHECK(canQuoteName(safeName(player.name)));
        FUZZ_CHECK(quotable == (safeName(player.name) == player.name));
        for (const GameProfile& profile : gameProfiles()) {
            for (const PlayerAction action : Actions)
                checkCommand(action, playerActionCommand(profile, action, player));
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
        checkRows(reply, parseStatusPlayers(reply, HeadingCount, layout));
    return 0;
}
