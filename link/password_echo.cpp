// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/password_echo.h"

#include "link/answer_words.h"

#include <QList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool isWordCharacter(QStringView text, qsizetype at)
{
    return at >= 0 && at < text.size() && text[at].isLetterOrNumber();
}

// Every place in text where needle stands; as a word of its own only when
// wholeWord is set.
QList<qsizetype> placesOf(QStringView text, QStringView needle, bool wholeWord)
{
    QList<qsizetype> places;
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) {
        if (!wholeWord ||
            (!isWordCharacter(text, at - 1) && !isWordCharacter(text, at + needle.size())))
            places.append(at);
    }
    return places;
}

// Which characters of text belong to the password or one of its words.
QList<bool> echoedCharacters(QStringView text, QStringView password)
{
    QList<bool> echoed(text.size(), false);
    const auto mark = [&](QStringView needle, bool wholeWord) {
        for (const qsizetype at : placesOf(text, needle, wholeWord))
            std::fill_n(echoed.begin() + at, needle.size(), true);
    };
    if (password.isEmpty())
        return echoed;
    mark(password, false);
    const QList<QStringView> words = password.split(u' ', Qt::SkipEmptyParts);
    if (words.size() > 1) {
        for (const QStringView word : words)
            mark(word, true);
    }
    return echoed;
}

} // namespace

QString maskPassword(QStringView text, QStringView password)
{
    const QList<bool> echoed = echoedCharacters(text, password);
    QString masked;
    masked.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!echoed[at])
            masked.append(text[at]);
        else if (at == 0 || !echoed[at - 1])
            masked.append(PasswordMask);
    }
    return masked;
}

bool takesPasswordForCommand(QStringView answer, QStringView password)
{
    if (password.isEmpty())
        return false;
    const QList<QStringView> words = password.split(u' ', Qt::SkipEmptyParts);
    for (const QStringView line : answer.split(u'\n')) {
        const std::optional<QStringView> unknown = unknownWordIn(line);
        if (unknown && (*unknown == password || words.contains(*unknown)))
            return true;
    }
    return false;
}

QString wrongPacketFormReason(QStringView server)
{
    return u"%1 does not take this game's packet form; its profile is probably wrong"_s.arg(server);
}
