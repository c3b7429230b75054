// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/reply_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr QChar Space = u' ';
constexpr QChar LineFeed = u'\n';
constexpr QChar Caret = u'^';

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString trimSpaces(QStringView text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] == Space)
        ++first;
    while (end > first && text[end - 1] == Space)
        --end;
    return text.sliced(first, end - first).toString();
}

QStringList splitReplyLines(QStringView text, int skipCount)
{
    QStringList lines;
    int lineNumber = 0;
    qsizetype start = 0;
    for (qsizetype feed = text.indexOf(LineFeed); feed >= 0; feed = text.indexOf(LineFeed, start)) {
        if (++lineNumber > skipCount)
            lines.append(text.sliced(start, feed - start).toString());
        start = feed + 1;
    }
    return lines;
}

QString replaceAll(QString text, QStringView search, QStringView replacement)
{
    // An empty search text would match everywhere, forever.
    if (search.isEmpty())
        return text;
    return text.replace(search.data(), search.size(), replacement.data(), replacement.size());
}

QString splitHead(QString& text, QChar separator)
{
    text = trimSpaces(text);
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return std::exchange(text, QString());
    QString head = text.first(at);
    text.remove(0, at + 1);
    return head;
}

QString popLastWord(QString& text)
{
    const qsizetype at = text.lastIndexOf(Space);
    if (at < 0)
        return std::exchange(text, QString());
    QString word = text.sliced(at + 1);
    text = trimSpaces(QStringView(text).first(at));
    return word;
}

QString stripColourCodes(QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // As the engine draws a name: a caret before another caret, or at the
        // very end, is no colour code and is drawn.
        if (text[i] == Caret && i + 1 < text.size() && text[i + 1] != Caret)
            ++i; // the colour's own character goes with it
        else
            plain.append(text[i]);
    }
    return plain;
}

QString cvarValueOf(QStringView line)
{
    const qsizetype marker = line.indexOf(u"is:");
    if (marker < 0)
        return {};
    // Past "is:" and the quote that opens the value.
    const qsizetype start = marker + 4;
    if (start > line.size())
        return {};
    const qsizetype caret = line.indexOf(Caret, start);
    if (caret < 0)
        return {};
    return line.sliced(start, caret - start).toString();
}

qint64 numberAtStart(QStringView text, qint64 min, qint64 max)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == Space)
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';

    // A double holds any digit run without overflow (it saturates at
    // infinity), so the clamp below sees the true magnitude.
    double value = 0;
    bool anyDigit = false;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        anyDigit = true;
    }
    if (i < text.size() && text[i] == u'.') {
        double scale = 0.1;
        for (++i; i < text.size() && isAsciiDigit(text[i]); ++i) {
            value += (text[i].unicode() - u'0') * scale;
            scale /= 10;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return std::clamp<qint64>(0, min, max);

    const double rounded = std::round(negative ? -value : value);
    if (rounded <= static_cast<double>(min))
        return min;
    if (rounded >= static_cast<double>(max))
        return max;
    return static_cast<qint64>(rounded);
}
