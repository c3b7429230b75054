// SPDX-License-Identifier: GPL-3.0-or-later
// Every reply text routine on arbitrary text: each result is made of its
// input, and the pieces a routine cuts apart put the input back together.
#include "link/reply_text.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

#include <QStringList>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr QChar Space = u' ';
constexpr QChar Caret = u'^';

// Server answers arrive as Latin-1; clipboard text can be any string.
QString textOf(const QByteArray& bytes, bool anyString)
{
    return anyString ? FuzzInput::utf16Of(bytes) : QString::fromLatin1(bytes);
}

bool isSubsequence(QStringView part, QStringView whole)
{
    qsizetype at = 0;
    for (const QChar c : part) {
        while (at < whole.size() && whole[at] != c)
            ++at;
        if (at == whole.size())
            return false;
        ++at;
    }
    return true;
}

void checkTrimSpaces(const QString& text)
{
    const QString trimmed = trimSpaces(text);
    FUZZ_CHECK(!trimmed.startsWith(Space) && !trimmed.endsWith(Space));
    const qsizetype at = text.indexOf(trimmed);
    FUZZ_CHECK(at >= 0);
    // Only spaces around it.
    FUZZ_CHECK(QStringView(text).first(at).count(Space) == at);
    const qsizetype after = at + trimmed.size();
    FUZZ_CHECK(QStringView(text).sliced(after).count(Space) == text.size() - after);
}

void checkSplitReplyLines(const QString& text, int skipCount)
{
    const QStringList lines = splitReplyLines(text, skipCount);
    const qsizetype feeds = text.count(u'\n');
    FUZZ_CHECK(lines.size() == std::max<qsizetype>(0, feeds - skipCount));
    // The kept lines, each with its line feed, are the text between the end
    // of the skipped lines and the last line feed.
    qsizetype start = 0;
    for (int skipped = 0; skipped < skipCount && skipped < feeds; ++skipped)
        start = text.indexOf(u'\n', start) + 1;
    const qsizetype end = text.lastIndexOf(u'\n') + 1;
    QString joined;
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(u'\n'));
        joined += line + u'\n';
    }
    FUZZ_CHECK(joined ==
               (end > start ? QStringView(text).sliced(start, end - start) : QStringView()));
}

void checkReplaceAll(const QString& text, const QString& search, const QString& replacement)
{
    const QString replaced = replaceAll(text, search, replacement);
    if (search.isEmpty()) {
        FUZZ_CHECK(replaced == text);
        return;
    }
    // Occurrences are replaced left to right and never overlap, exactly the
    // cuts a split makes.
    FUZZ_CHECK(replaced == text.split(search).join(replacement));
}

void checkSplitHead(const QString& text, QChar separator)
{
    const QString trimmed = trimSpaces(text);
    QString rest = text;
    const QString head = splitHead(rest, separator);
    FUZZ_CHECK(!head.contains(separator));
    if (trimmed.contains(separator))
        FUZZ_CHECK(head + separator + rest == trimmed);
    else
        FUZZ_CHECK(head == trimmed && rest.isEmpty());
}

void checkPopLastWord(const QString& text)
{
    QString rest = text;
    const QString word = popLastWord(rest);
    FUZZ_CHECK(!word.contains(Space));
    FUZZ_CHECK(text.endsWith(word));
    if (text.contains(Space)) {
        const QStringView before = QStringView(text).first(text.size() - word.size() - 1);
        FUZZ_CHECK(text[before.size()] == Space);
        FUZZ_CHECK(rest == trimSpaces(before));
    } else {
        FUZZ_CHECK(word == text && rest.isEmpty());
    }
}

void checkStripColourCodes(const QString& text)
{
    const QString plain = stripColourCodes(text);
    // A colour's own character is never a caret, so every caret is looked at
    // and drawn exactly when another caret or the end follows it.
    qsizetype drawnCarets = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == Caret && (i + 1 == text.size() || text[i + 1] == Caret))
            ++drawnCarets;
    }
    FUZZ_CHECK(plain.count(Caret) == drawnCarets);
    FUZZ_CHECK(isSubsequence(plain, text));
    // Each caret takes at most one character with it.
    FUZZ_CHECK(plain.size() >= text.size() - 2 * text.count(Caret));
    if (!text.contains(Caret))
        FUZZ_CHECK(plain == text);
}

void checkCvarValueOf(const QString& line)
{
    const QString value = cvarValueOf(line);
    FUZZ_CHECK(!value.contains(Caret));
    if (value.isEmpty())
        return;
    const qsizetype marker = line.indexOf(u"is:");
    FUZZ_CHECK(marker >= 0);
    FUZZ_CHECK(QStringView(line).sliced(marker + 4).startsWith(QString(value + Caret)));
}

void checkNumberAtStart(const QString& text, qint64 first, qint64 second)
{
    const qint64 min = std::min(first, second);
    const qint64 max = std::max(first, second);
    const qint64 number = numberAtStart(text, min, max);
    FUZZ_CHECK(number >= min && number <= max);
    // A short run of digits alone reads as itself, within the bounds.
    const QStringView digits = text.startsWith(u'-') ? QStringView(text).sliced(1) : text;
    const bool plain =
        !digits.isEmpty() && digits.size() < 16 &&
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (plain)
        FUZZ_CHECK(number == std::clamp(text.toLongLong(), min, max));
}

qint64 int64Of(FuzzInput& input)
{
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = bits << 8 | input.takeByte();
    return static_cast<qint64>(bits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::uint8_t mode = input.takeByte();
    const bool anyString = (mode & 1) != 0;
    const int skipCount = mode >> 1 & 3;
    const QChar separator = QChar(static_cast<char16_t>(input.takeByte()));
    const QString search = textOf(input.takeSizedBytes(), anyString);
    const QString replacement = textOf(input.takeSizedBytes(), anyString);
    const qint64 first = int64Of(input);
    const qint64 second = int64Of(input);
    const QString text = textOf(input.takeRest(), anyString);

    checkTrimSpaces(text);
    checkSplitReplyLines(text, skipCount);
    checkReplaceAll(text, search, replacement);
    checkReplaceAll(text, u"\n"_s, u"\r\n"_s);
    checkSplitHead(text, separator);
    checkSplitHead(text, Space);
    checkPopLastWord(text);
    checkStripColourCodes(text);
    checkCvarValueOf(text);
    checkNumberAtStart(text, first, second);
    checkNumberAtStart(text, std::numeric_limits<qint32>::min(),
                       std::numeric_limits<qint32>::max());
    return 0;
}
