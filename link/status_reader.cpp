// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/status_reader.h"

#include "link/reply_text.h"

#include <limits>

namespace {

template <typename Int>
Int numberColumn(QStringView column)
{
    return static_cast<Int>(
        NumberAtStart(column, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
}

// Every column is one word except the name, which may hold spaces: the
// columns around it are taken from both ends and the name is what is left.
PlayerRecord readPlayerLine(QString line)
{
    PlayerRecord player;
    PopLastWord(line); // rate
    PopLastWord(line); // qport
    player.address = PopLastWord(line);
    PopLastWord(line); // lastmsg
    player.clientNum = numberColumn<qint32>(SplitHead(line, u' '));
    player.score = numberColumn<qint16>(SplitHead(line, u' '));
    const QString ping = SplitHead(line, u' ');
    player.ping = numberColumn<qint32>(ping);
    player.pingIsWord = !ping.isEmpty() && ping.front().isLetter();
    SplitHead(line, u' '); // guid
    player.name = StripColourCodes(TrimSpaces(line));
    return player;
}

} // namespace

QList<PlayerRecord> ParseStatusPlayers(QStringView reply, int headingCount)
{
    QList<PlayerRecord> players;
    int lineNumber = 0;
    // Text after the last line feed is a row cut short and is left out.
    const QStringList lines = SplitReplyLines(reply, 0);
    for (const QString& line : lines) {
        if (TrimSpaces(line).isEmpty())
            continue;
        if (++lineNumber > headingCount)
            players.append(readPlayerLine(line));
    }
    return players;
}
