// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/rcon_refusal.h"

#include "link/reply_text.h"

RconRefusal refusalIn(QStringView answer)
{
    if (answer.startsWith(AnswerHeaderText))
        answer = answer.sliced(AnswerHeaderText.size());
    const qsizetype lineEnd = answer.indexOf(u'\n');
    const QString firstLine = trimSpaces(lineEnd < 0 ? answer : answer.first(lineEnd));
    if (firstLine.compare(u"Bad rconpassword.", Qt::CaseInsensitive) == 0)
        return RconRefusal::BadPassword;
    if (firstLine.compare(u"No rconpassword set on the server.", Qt::CaseInsensitive) == 0)
        return RconRefusal::NoPasswordSet;
    return RconRefusal::None;
}
