// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// One player row of the server's `status` table.
struct PlayerRecord {
    QString name;    // colour codes removed
    QString address; // exactly as the server wrote it
    qint32 ping = 0;
    qint32 clientNum = 0;
    qint16 score = 0;
    // The ping column held a word (CNCT, ZMBI) instead of a number: the
    // player is still connecting or has been lost. Ping is 0 then.
    bool pingIsWord = false;

    friend bool operator==(const PlayerRecord&, const PlayerRecord&) = default;
};

// The players of one status answer. The first headingCount non-blank lines
// (the server's header line and the table's headings) are skipped; every
// further non-blank line ended by a line feed is one player.
QList<PlayerRecord> ParseStatusPlayers(QStringView reply, int headingCount);
