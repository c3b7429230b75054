// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/emulator/rcon_request.h"

namespace {

// The engine reads no more than its message buffer holds; longer datagrams
// never reach the console.
constexpr qsizetype MaxRequestBytes = 16384;
const QByteArray OutOfBandMarker("\xFF\xFF\xFF\xFF");

bool isSeparator(QChar c)
{
    return c.unicode() <= u' ';
}

bool commentStartsAt(QStringView line, qsizetype at)
{
    return line.mid(at).startsWith(u"//");
}

qsizetype skipSeparators(QStringView line, qsizetype at)
{
    while (at < line.size() && isSeparator(line[at]))
        ++at;
    return at;
}

// Reads the word that starts at `at` into word and returns where it ends. A
// quoted word runs to the closing quote, or to the end when there is none.
qsizetype readWord(QStringView line, qsizetype at, QString& word)
{
    if (line[at] == u'"') {
        const qsizetype closing = line.indexOf(u'"', at + 1);
        const qsizetype end = closing < 0 ? line.size() : closing;
        word = line.mid(at + 1, end - at - 1).toString();
        return qMin(end + 1, line.size());
    }
    const qsizetype start = at;
    while (at < line.size() && !isSeparator(line[at]) && line[at] != u'"' &&
           !commentStartsAt(line, at))
        ++at;
    word = line.mid(start, at - start).toString();
    return at;
}

// The engine walks the raw text with no regard for quotes or other
// separators: past `rcon` by its length, then spaces, the password's first
// word and spaces again.
QString commandAtFixedOffsets(QStringView line)
{
    qsizetype at = qMin<qsizetype>(4, line.size());
    while (at < line.size() && line[at] == u' ')
        ++at;
    while (at < line.size() && line[at] != u' ')
        ++at;
    while (at < line.size() && line[at] == u' ')
        ++at;
    return line.mid(at).toString();
}

std::optional<QString> connectionlessText(const QByteArray& datagram)
{
    if (!datagram.startsWith(OutOfBandMarker) || datagram.size() > MaxRequestBytes)
        return std::nullopt;
    return QString::fromLatin1(datagram.mid(OutOfBandMarker.size()));
}

} // namespace

std::optional<RconRequest> parseRconRequest(const QByteArray& datagram, CommandCut cut)
{
    const std::optional<QString> text = connectionlessText(datagram);
    if (!text)
        return std::nullopt;
    const QStringView line(*text);

    const qsizetype afterRcon = skipSeparators(line, 0) + 4;
    if (!line.mid(afterRcon - 4).startsWith(u"rcon", Qt::CaseInsensitive) ||
        (afterRcon < line.size() && !isSeparator(line[afterRcon])))
        return std::nullopt;

    RconRequest request;
    qsizetype at = skipSeparators(line, afterRcon);
    if (at < line.size())
        at = readWord(line, at, request.password);
    request.command = cut == CommandCut::FixedOffsets
                          ? commandAtFixedOffsets(line)
                          : line.mid(skipSeparators(line, at)).toString();
    return request;
}

std::optional<PublicQuery> parsePublicQuery(const QByteArray& datagram)
{
    const std::optional<QString> text = connectionlessText(datagram);
    if (!text)
        return std::nullopt;
    const QStringList words = splitCommandWords(*text);
    if (words.isEmpty())
        return std::nullopt;
    PublicQuery query;
    if (words.first().compare(u"getstatus", Qt::CaseInsensitive) == 0)
        query.kind = PublicQuery::Kind::Status;
    else if (words.first().compare(u"getinfo", Qt::CaseInsensitive) == 0)
        query.kind = PublicQuery::Kind::Info;
    else
        return std::nullopt;
    query.challenge = words.value(1);
    return query;
}

QStringList splitCommandWords(QStringView line)
{
    QStringList words;
    qsizetype at = skipSeparators(line, 0);
    while (at < line.size() && !commentStartsAt(line, at)) {
        QString word;
        at = skipSeparators(line, readWord(line, at, word));
        words.append(word);
    }
    return words;
}
