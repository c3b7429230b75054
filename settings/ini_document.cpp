// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_document.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool isComment(QStringView trimmed)
{
    return trimmed.startsWith(u';');
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<QStringView> sectionNameOf(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    const qsizetype close = trimmed.lastIndexOf(u']');
    if (!trimmed.startsWith(u'[') || close < 0)
        return std::nullopt;
    return trimmed.sliced(1, close - 1).trimmed();
}

// A line that starts a section, its closing bracket lost or not: the section
// before it ends there, so a damaged header never lends its lines to it.
bool startsSection(QStringView line)
{
    return line.trimmed().startsWith(u'[');
}

// An entry line split at its first '='; a line without one is a bare name.
struct Entry {
    QStringView key;
    std::optional<QStringView> value;
};

std::optional<Entry> entryOf(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || isComment(trimmed) || sectionNameOf(trimmed))
        return std::nullopt;
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals < 0)
        return Entry{trimmed, std::nullopt};
    return Entry{trimmed.first(equals).trimmed(), trimmed.sliced(equals + 1).trimmed()};
}

bool isBlankOrComment(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    return trimmed.isEmpty() || isComment(trimmed);
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString nativeLineEnding()
{
#ifdef Q_OS_WIN
    return u"\r\n"_s;
#else
    return u"\n"_s;
#endif
}

// A value is one line: a line break in it would start a new entry or section.
QString oneLine(QStringView value)
{
    QString line = value.toString();
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}

} // namespace

IniDocument::IniDocument(QStringView text)
{
    while (!text.isEmpty()) {
        const qsizetype lineFeed = text.indexOf(u'\n');
        if (lineFeed < 0) {
            lines.push_back({text.toString(), QString()});
            break;
        }
        const bool crlf = lineFeed > 0 && text[lineFeed - 1] == u'\r';
        const qsizetype contentLength = crlf ? lineFeed - 1 : lineFeed;
        lines.push_back({text.first(contentLength).toString(), crlf ? u"\r\n"_s : u"\n"_s});
        text = text.sliced(lineFeed + 1);
    }
    lineEnding =
        lines.empty() || lines.front().ending.isEmpty() ? nativeLineEnding() : lines.front().ending;
}

std::optional<QString> IniDocument::value(QStringView section, QStringView key) const
{
    const auto span = findSection(section);
    if (!span)
        return std::nullopt;
    const auto line = findKey(*span, key);
    if (!line)
        return std::nullopt;
    return entryOf(lines[*line].content)->value.value_or(QStringView()).toString();
}

QStringList IniDocument::sectionEntries(QStringView section) const
{
    QStringList entries;
    const auto span = findSection(section);
    if (!span)
        return entries;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        const auto entry = entryOf(lines[i].content);
        if (!entry)
            continue;
        entries.append(entry->value ? entry->key + u'=' + *entry->value : entry->key.toString());
    }
    return entries;
}

void IniDocument::setValue(QStringView section, QStringView key, QStringView value)
{
    const QString newValue = oneLine(value);
    const auto span = findSection(section);
    if (!span) {
        const bool needsGap = !lines.empty() && !lines.back().content.trimmed().isEmpty();
        if (needsGap)
            insertLine(lines.size(), QString());
        insertLine(lines.size(), u'[' + section + u']');
        insertLine(lines.size(), key + u'=' + newValue);
        return;
    }
    if (const auto line = findKey(*span, key)) {
        // The key keeps the spelling the file gave it.
        QString& content = lines[*line].content;
        content = entryOf(content)->key + u'=' + newValue;
        headers.reset();
        return;
    }
    // Blank lines and comments at the end of a section speak of what follows.
    std::size_t last = span->end - 1;
    while (last > span->header && isBlankOrComment(lines[last].content))
        --last;
    insertLine(last + 1, key + u'=' + newValue);
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    for (const Line& line : lines) {
        if (const auto name = sectionNameOf(line.content))
            names.append(name->toString());
    }
    return names;
}

std::optional<QString> IniDocument::Section::value(QStringView key) const
{
    const auto entry = std::find_if(entries.cbegin(), entries.cend(), [&](const auto& candidate) {
        return sameName(candidate.first, key);
    });
    if (entry == entries.cend())
        return std::nullopt;
    return entry->second;
}

std::vector<IniDocument::Section> IniDocument::sections() const
{
    std::vector<Section> reached;
    // Folded per character, as the case-blind comparison of names folds them.
    QSet<QString> foldedNames;
    bool inReached = false;
    for (const Line& line : lines) {
        if (const auto name = sectionNameOf(line.content)) {
            QString spelled = name->toString();
            const qsizetype before = foldedNames.size();
            foldedNames.insert(spelled.toCaseFolded());
            inReached = foldedNames.size() > before;
            if (inReached)
                reached.push_back({std::move(spelled), {}});
        } else if (inReached) {
            if (const auto entry = entryOf(line.content))
                reached.back().entries.emplace_back(
                    entry->key.toString(), entry->value.value_or(QStringView()).toString());
        }
    }
    return reached;
}

void IniDocument::removeSection(QStringView section)
{
    const auto span = findSection(section);
    if (!span)
        return;
    std::size_t end = span->end;
    // A run of comments and blank lines at the end: from its first comment
    // on, it belongs to what comes next.
    std::size_t trailing = end;
    while (trailing > span->header + 1 && isBlankOrComment(lines[trailing - 1].content)) {
        --trailing;
        if (isComment(lines[trailing].content.trimmed()))
            end = trailing;
    }
    std::size_t begin = span->header;
    if (end == lines.size()) {
        while (begin > 0 && lines[begin - 1].content.trimmed().isEmpty())
            --begin;
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(begin),
                lines.begin() + static_cast<std::ptrdiff_t>(end));
    headers.reset();
}

void IniDocument::renameSection(QStringView section, QStringView newName)
{
    if (const auto span = findSection(section)) {
        lines[span->header].content = u'[' + oneLine(newName) + u']';
        headers.reset();
    }
}

QString IniDocument::text() const
{
    QString text;
    for (const Line& line : lines)
        text += line.content + line.ending;
    return text;
}

std::optional<IniDocument::SectionSpan> IniDocument::findSection(QStringView section) const
{
    if (!headers) {
        headers.emplace();
        for (std::size_t line = 0; line < lines.size(); ++line) {
            const auto name = sectionNameOf(lines[line].content);
            // The first of two sections of one name is the one read.
            if (name && !headers->contains(name->toString().toCaseFolded()))
                headers->insert(name->toString().toCaseFolded(), line);
        }
    }
    const auto found = headers->constFind(section.toString().toCaseFolded());
    if (found == headers->cend())
        return std::nullopt;
    std::size_t end = *found + 1;
    while (end < lines.size() && !startsSection(lines[end].content))
        ++end;
    return SectionSpan{*found, end};
}

std::optional<std::size_t> IniDocument::findKey(SectionSpan span, QStringView key) const
{
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        const auto entry = entryOf(lines[i].content);
        if (entry && sameName(entry->key, key))
            return i;
    }
    return std::nullopt;
}

void IniDocument::insertLine(std::size_t position, QString content)
{
    // The line before an added one must end, even when it was the file's last.
    if (position > 0 && lines[position - 1].ending.isEmpty())
        lines[position - 1].ending = lineEnding;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(position),
                 {std::move(content), lineEnding});
    headers.reset();
}
