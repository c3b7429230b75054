// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/clock.h"
#include "settings/ini_document.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

class DeferredWrite;
class QIODevice;

// One key of a section, named as the file spells it. Names match without
// regard to case, as they do in the file.
struct SettingsKey {
    QString section;
    QString key;

    bool is(QStringView otherSection, QStringView otherKey) const
    {
        return section.compare(otherSection, Qt::CaseInsensitive) == 0 &&
               key.compare(otherKey, Qt::CaseInsensitive) == 0;
    }
    friend bool operator==(const SettingsKey& a, const SettingsKey& b)
    {
        return a.is(b.section, b.key);
    }
};

// One settings file, opened on its path: read once and kept, each change
// written whole at once. Every line a change does not touch stays as it was
// (see IniDocument); a file edited by hand while the program runs is read
// again before the next read or change, so the edit is seen and kept. A
// file that exists but cannot be read is never replaced.
class SettingsDocument : public QObject {
    Q_OBJECT

public:
    // One key's new value, for a change of several keys at once.
    struct Entry {
        QStringView section;
        QStringView key;
        QString value;
    };

    // Where a change is written: by default a QSaveFile on the path, which
    // replaces the file only once the new text is whole. Tests give one that
    // fails.
    using WriteDevice = std::function<std::unique_ptr<QIODevice>(const QString& path)>;

    // The longest value a read gives back.
    static constexpr qsizetype MaxValueLength = 254;

    // Where a soon write of an entry goes when its section is gone.
    enum class SoonWhere { Anywhere, ExistingSection };

    // clock times the soon writes; it must outlive the document.
    explicit SettingsDocument(const QString& path, QObject* parent = nullptr,
                              const Clock& clock = Clock::system());
    ~SettingsDocument() override;

    QString path() const { return filePath; }
    void setWriteDevice(WriteDevice device);

    // The value of key in section, at most 254 characters; nothing when the
    // section or the key is missing or the file cannot be read.
    std::optional<QString> value(QStringView section, QStringView key) const;
    // The section's entries in file order, each "key=value".
    QStringList sectionEntries(QStringView section) const;
    QStringList sectionNames() const;

    // Each is one change, written with one write; a change that leaves the
    // text as it is writes nothing. False when the file could not be
    // written (writeFailed tells why) or a key is one the file cannot keep
    // (CanStoreAsKey), which writes nothing at all.
    bool setValue(QStringView section, QStringView key, QStringView value);
    bool setValues(const QList<Entry>& entries);
    bool removeSection(QStringView section);
    // Any edit of the parsed text, as one change.
    bool edit(const std::function<void(IniDocument& document)>& edited);

    // Values nothing in this run waits on, such as the copies older versions
    // read: every read sees them at once, and they reach the disk together
    // in one change once the calls pause (DeferredWrite::Pause), with the
    // next change made before then, or when the document goes. A later value
    // of a key replaces the one still waiting. Another copy has the later
    // word: a key it changed meanwhile keeps its value, and ExistingSection
    // entries are left out when it removed their section.
    void setValuesSoon(const QList<Entry>& entries, SoonWhere where = SoonWhere::Anywhere);
    // Writes what still waits now, as before the program ends.
    void writeSoonValuesNow();

    const IniDocument& document() const;

    // Reads the file again when it changed on disk since it was last read
    // or written: a look at its size and time, no parse otherwise.
    void refresh() const;

Q_SIGNALS:
    // The file holds a change the program made: keys are those whose value
    // it set, changed or removed (every key of a removed section), in file
    // order, the removed ones last.
    void changed(const QList<SettingsKey>& keys);
    // A change could not be written, in one line for the user.
    void writeFailed(const QString& message);

private:
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;

        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    struct SoonValue {
        QString section;
        QString key;
        QString value;
        SoonWhere where;
        // What the file held when the first of them was set.
        std::optional<QString> before;
    };

    Stamp stampOnDisk() const;
    // The file, then the soon values on top.
    void read() const;
    void readDisk() const;
    void overlaySoonValues() const;
    // Reads the file under its lock, then writes what compose makes of it;
    // compose gives nothing when there is nothing to change.
    bool
    change(const std::function<std::optional<IniDocument>(const IniDocument& current)>& compose);
    bool write(const IniDocument& next);
    bool fail(const QString& reason);

    QString filePath;
    WriteDevice makeDevice;
    // The file as last read or written, and what reads see: the same with
    // the soon values still waiting on top.
    mutable IniDocument onDisk;
    mutable IniDocument text;
    QList<SoonValue> soonValues;
    DeferredWrite* soonWrite;
    // Whether the file could be read: one that could not is never replaced.
    mutable bool readable = true;
    mutable Stamp stamp;
};
