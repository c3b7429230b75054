// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

// The text of an initialisation file, edited line by line so that every line
// an edit does not touch stays exactly as it was: comments, blank lines,
// unknown sections, the order and the spelling of names, each line's own end.
// Section and key names match without regard to case; the first section and
// the first key of a name win. Lines starting with ';' are comments.
class IniDocument {
public:
    // One section as a lookup sees it: its name as the file spells it, and
    // its entries' keys and trimmed values in file order (a line without '='
    // has an empty value).
    struct Section {
        QString name;
        std::vector<std::pair<QString, QString>> entries;

        // The value of the first entry of that key; nothing when missing.
        std::optional<QString> value(QStringView key) const;
    };

    explicit IniDocument(QStringView text);

    // The value of key in section, trimmed; nothing when either is missing.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // The section's entries in file order, each as "key=value" (a line
    // without '=' as the bare name); empty for a missing or empty section.
    QStringList sectionEntries(QStringView section) const;

    // Replaces the value of an existing key in place, or appends the key at
    // the end of its section, or appends the section at the end of the text.
    void setValue(QStringView section, QStringView key, QStringView value);

    // The names of every section, in file order, as the file spells them.
    QStringList sectionNames() const;

    // Every section a lookup reaches (the first of each name), in file
    // order, read in one pass: for reading many sections, where value()
    // would look each one up from the top again.
    std::vector<Section> sections() const;

    // Drops the section's header and entries. Comments that end it stay: they
    // speak of what follows. A section that ended the text takes the blank
    // lines before it along, the gap an append put there.
    void removeSection(QStringView section);

    // Gives the section's header a new name; nothing else changes.
    void renameSection(QStringView section, QStringView newName);

    QString text() const;

private:
    struct Line {
        QString content;
        QString ending; // "\n", "\r\n", or empty for a last line without one
    };
    // Lines (header, end): the body of one section runs from header + 1 to end.
    struct SectionSpan {
        std::size_t header;
        std::size_t end;
    };

    std::optional<SectionSpan> findSection(QStringView section) const;
    std::optional<std::size_t> findKey(SectionSpan span, QStringView key) const;
    void insertLine(std::size_t position, QString content);

    std::vector<Line> lines;
    // The first header line of each section by its case-folded name, made
    // when a section is first looked for and again after each edit, so that
    // a file of thousands of sections is not read through for every value.
    mutable std::optional<QHash<QString, std::size_t>> headers;
    QString lineEnding; // the file's own, used for lines an edit adds
};
