// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_document.h"

#include "settings/deferred_write.h"
#include "settings/ini_key_fault.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Far beyond any settings file; a bigger one is not ours and is left alone.
constexpr qint64 MaxFileSize = qint64{16} * 1024 * 1024;
// A write holds the file's lock for a few milliseconds; a copy that waits
// longer than this is told the other one holds it.
constexpr int WriteLockWaitMs = 2000;

// The permissions the file itself holds, without what they mean for this user.
QFileDevice::Permissions storedPermissions(const QFileInfo& file)
{
    return file.permissions() &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

std::unique_ptr<QIODevice> saveFileOn(const QString& path)
{
    return std::make_unique<QSaveFile>(path);
}

struct KeyValue {
    SettingsKey key;
    QString value;
};

// Every key a lookup reaches (the first of a name), in file order, by its
// names in one case.
QHash<QString, KeyValue> reachableKeys(const IniDocument& document, QStringList& order)
{
    QHash<QString, KeyValue> keys;
    for (const IniDocument::Section& section : document.sections()) {
        for (const auto& [key, value] : section.entries) {
            const QString name = section.name.toCaseFolded() + u'\n' + key.toCaseFolded();
            if (keys.contains(name))
                continue;
            keys.insert(name, {{section.name, key}, value});
            order.append(name);
        }
    }
    return keys;
}

// The keys after sets, changes or removes, in its file order, then those
// before held that after lacks.
QList<SettingsKey> changedKeys(const IniDocument& before, const IniDocument& after)
{
    QStringList oldOrder;
    QStringList newOrder;
    const QHash<QString, KeyValue> old = reachableKeys(before, oldOrder);
    const QHash<QString, KeyValue> now = reachableKeys(after, newOrder);
    QList<SettingsKey> keys;
    for (const QString& name : newOrder) {
        const auto was = old.constFind(name);
        if (was == old.cend() || was->value != now[name].value)
            keys.append(now[name].key);
    }
    for (const QString& name : oldOrder) {
        if (!now.contains(name))
            keys.append(old[name].key);
    }
    return keys;
}

} // namespace

SettingsDocument::SettingsDocument(const QString& path, QObject* parent, const Clock& clock)
    : QObject(parent)
    , filePath(path)
    , makeDevice(&saveFileOn)
    , onDisk(u"")
    , text(u"")
    , soonWrite(new DeferredWrite(this, clock))
{
    read();
}

SettingsDocument::~SettingsDocument()
{
    writeSoonValuesNow();
}

void SettingsDocument::setWriteDevice(WriteDevice device)
{
    makeDevice = std::move(device);
}

std::optional<QString> SettingsDocument::value(QStringView section, QStringView key) const
{
    refresh();
    const std::optional<QString> found = text.value(section, key);
    if (!found)
        return std::nullopt;
    return found->left(MaxValueLength);
}

QStringList SettingsDocument::sectionEntries(QStringView section) const
{
    refresh();
    return text.sectionEntries(section);
}

QStringList SettingsDocument::sectionNames() const
{
    refresh();
    return text.sectionNames();
}

const IniDocument& SettingsDocument::document() const
{
    refresh();
    return text;
}

bool SettingsDocument::setValue(QStringView section, QStringView key, QStringView newValue)
{
    return setValues({{section, key, newValue.toString()}});
}

bool SettingsDocument::setValues(const QList<Entry>& entries)
{
    // Such a key would come back changed or not at all, or spill into other lines.
    if (std::any_of(entries.cbegin(), entries.cend(),
                    [](const Entry& entry) { return !canStoreAsKey(entry.key); }))
        return false;
    return change([&entries](const IniDocument& current) -> std::optional<IniDocument> {
        IniDocument next = current;
        bool changes = false;
        for (const Entry& entry : entries) {
            // A value the file already gives back leaves its line as it is.
            const std::optional<QString> before = next.value(entry.section, entry.key);
            IniDocument tried = next;
            tried.setValue(entry.section, entry.key, entry.value);
            if (tried.value(entry.section, entry.key) != before) {
                next = std::move(tried);
                changes = true;
            }
        }
        // Nothing to change leaves the file alone, its time included.
        return changes ? std::optional(next) : std::nullopt;
    });
}

bool SettingsDocument::removeSection(QStringView section)
{
    return change([section](const IniDocument& current) -> std::optional<IniDocument> {
        if (!current.sectionNames().contains(section, Qt::CaseInsensitive))
            return std::nullopt;
        IniDocument next = current;
        next.removeSection(section);
        return next;
    });
}

bool SettingsDocument::edit(const std::function<void(IniDocument& document)>& edited)
{
    return change([&edited](const IniDocument& current) -> std::optional<IniDocument> {
        IniDocument next = current;
        edited(next);
        // An edit that changes nothing leaves the file alone, its time included.
        return next.text() == current.text() ? std::nullopt : std::optional(next);
    });
}

void SettingsDocument::setValuesSoon(const QList<Entry>& entries, SoonWhere where)
{
    if (std::any_of(entries.cbegin(), entries.cend(),
                    [](const Entry& entry) { return !canStoreAsKey(entry.key); }))
        return;
    refresh();
    for (const Entry& entry : entries) {
        const SettingsKey key{entry.section.toString(), entry.key.toString()};
        const auto waiting =
            std::find_if(soonValues.begin(), soonValues.end(),
                         [&key](const SoonValue& soon) { return key.is(soon.section, soon.key); });
        if (waiting != soonValues.end()) {
            waiting->value = entry.value;
            waiting->where = where;
        } else {
            soonValues.append(
                {key.section, key.key, entry.value, where, onDisk.value(key.section, key.key)});
        }
    }
    overlaySoonValues();
    soonWrite->schedule([this] {
        // A change made meanwhile took them along.
        if (!soonValues.isEmpty())
            change([](const IniDocument&) { return std::nullopt; });
    });
}

void SettingsDocument::writeSoonValuesNow()
{
    soonWrite->flush();
}

void SettingsDocument::overlaySoonValues() const
{
    text = onDisk;
    for (const SoonValue& soon : soonValues) {
        if (soon.where == SoonWhere::ExistingSection &&
            !text.sectionNames().contains(soon.section, Qt::CaseInsensitive))
            continue;
        if (onDisk.value(soon.section, soon.key) != soon.before)
            continue;
        // A value the file already gives back leaves its line as it is.
        if (text.value(soon.section, soon.key) != soon.value.trimmed())
            text.setValue(soon.section, soon.key, soon.value);
    }
}

bool SettingsDocument::change(
    const std::function<std::optional<IniDocument>(const IniDocument& current)>& compose)
{
    // ravlo-cli may change the file while the program runs, within the same
    // second and to the same size: under the lock the change starts from
    // what is on disk now, so neither copy's change is lost.
    QLockFile lock(filePath + u".lock"_s);
    if (!lock.tryLock(WriteLockWaitMs))
        return fail(QCoreApplication::translate("SettingsDocument",
                                                "another copy of the program is writing it"));
    read();
    std::optional<IniDocument> next = compose(text);
    // The soon values still waiting go along with any change.
    if (!next && !soonValues.isEmpty() && text.text() != onDisk.text())
        next = text;
    if (!next) {
        soonValues.clear();
        return true;
    }
    return write(*next);
}

void SettingsDocument::refresh() const
{
    if (stampOnDisk() != stamp)
        read();
}

SettingsDocument::Stamp SettingsDocument::stampOnDisk() const
{
    const QFileInfo file(filePath);
    if (!file.exists())
        return {};
    return {true, file.size(), file.lastModified()};
}

void SettingsDocument::read() const
{
    readDisk();
    overlaySoonValues();
}

void SettingsDocument::readDisk() const
{
    stamp = stampOnDisk();
    onDisk = IniDocument(u"");
    readable = true;
    if (!stamp.exists)
        return;
    QFile input(filePath);
    // Sized by the file, not by the limit: a read of the limit would take
    // that much memory for every small file.
    readable = input.open(QIODevice::ReadOnly) && input.size() <= MaxFileSize;
    if (!readable)
        return;
    const QByteArray bytes = input.readAll();
    readable = bytes.size() <= MaxFileSize && input.error() == QFileDevice::NoError;
    if (readable)
        onDisk = IniDocument(QString::fromLatin1(bytes));
}

bool SettingsDocument::write(const IniDocument& next)
{
    if (!readable)
        return fail(QCoreApplication::translate("SettingsDocument",
                                                "the file cannot be read, so it is left as it is"));
    const QByteArray bytes = next.text().toLatin1();
    const std::unique_ptr<QIODevice> output = makeDevice(filePath);
    if (!output->open(QIODevice::WriteOnly))
        return fail(output->errorString());
    auto* saveFile = qobject_cast<QSaveFile*>(output.get());
    // The new file would otherwise give the owner read and write access that
    // the old one may have withheld; a file that holds a password in clear
    // must not become readable by others either.
    const QFileInfo existing(filePath);
    if (saveFile && existing.exists() && !saveFile->setPermissions(storedPermissions(existing)))
        return fail(saveFile->errorString());
    if (output->write(bytes) != bytes.size())
        return fail(output->errorString());
    // A QSaveFile ends with its commit, never a close.
    if (saveFile && !saveFile->commit())
        return fail(saveFile->errorString());
    if (!saveFile)
        output->close();
    const QList<SettingsKey> keys = changedKeys(onDisk, next);
    onDisk = next;
    text = next;
    soonValues.clear();
    stamp = stampOnDisk();
    Q_EMIT changed(keys);
    return true;
}

bool SettingsDocument::fail(const QString& reason)
{
    Q_EMIT writeFailed(QCoreApplication::translate("SettingsDocument",
                                                   "The settings could not be saved in %1: %2.")
                           .arg(filePath, reason));
    return false;
}
