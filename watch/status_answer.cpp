// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/status_answer.h"

#include "link/rcon_refusal.h"
#include "link/reply_text.h"

namespace {

// The header line, the map line, the column names and the dashes.
constexpr int HeadingLines = 4;

} // namespace

void StatusAnswer::clear()
{
    text.clear();
}

StatusAnswer::Step StatusAnswer::add(const QString& datagram)
{
    if (!datagram.startsWith(AnswerHeaderText))
        return Step::NotStatus;
    const QStringView body = QStringView(datagram).sliced(AnswerHeaderText.size());
    if (text.isEmpty()) {
        if (RefusalIn(body) != RconRefusal::None)
            return Step::Refused;
        if (!body.startsWith(u"map:"))
            return Step::NotStatus;
        text = datagram;
    } else {
        text += body;
    }
    return text.endsWith(u"\n\n") ? Step::Complete : Step::Incomplete;
}

QList<PlayerRecord> StatusAnswer::players() const
{
    return ParseStatusPlayers(text, HeadingLines);
}
