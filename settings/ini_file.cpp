// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_file.h"

#include "settings/ini_document.h"
#include "settings/ini_key_fault.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <utility>

namespace {

constexpr qsizetype MaxValueLength = 254;

// Far beyond any settings file; a bigger one is not ours and is left alone.
constexpr qint64 MaxFileSize = qint64{16} * 1024 * 1024;

// The file's text; empty for a missing file, nothing when it cannot be read.
std::optional<QString> ReadFileText(const QString& file)
{
    QFile input(file);
    if (!input.exists())
        return QString();
    if (!input.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Sized by the file, not by the limit: a read of the limit would take
    // that much memory for every small file.
    if (input.size() > MaxFileSize)
        return std::nullopt;
    const QByteArray bytes = input.readAll();
    if (bytes.size() > MaxFileSize || input.error() != QFileDevice::NoError)
        return std::nullopt;
    return QString::fromLatin1(bytes);
}

// The permissions the file itself holds, without what they mean for this user.
QFileDevice::Permissions StoredPermissions(const QFileInfo& file)
{
    return file.permissions() &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

bool ReplaceFileText(const QString& file, const QString& text)
{
    const QFileInfo existing(file);
    QSaveFile output(file);
    if (!output.open(QIODevice::WriteOnly))
        return false;
    // The new file would otherwise give the owner read and write access that
    // the old one may have withheld; a file that holds a password in clear
    // must not become readable by others either.
    if (existing.exists() && !output.setPermissions(StoredPermissions(existing)))
        return false;
    output.write(text.toLatin1());
    return output.commit();
}

} // namespace

QString ReadIniString(const QString& file, QStringView section, QStringView key,
                      const QString& defaultValue)
{
    return FindIniString(file, section, key).value_or(defaultValue.left(MaxValueLength));
}

std::optional<QString> FindIniString(const QString& file, QStringView section, QStringView key)
{
    const std::optional<QString> value = ReadIniDocument(file).value(section, key);
    if (!value)
        return std::nullopt;
    return value->left(MaxValueLength);
}

bool WriteIniString(const QString& file, QStringView section, QStringView key, QStringView value)
{
    // Such a key would come back changed or not at all, or spill into other lines.
    if (!CanStoreAsKey(key))
        return false;
    return EditIniFile(file, [&](IniDocument& document) {
        IniDocument edited = document;
        edited.setValue(section, key, value);
        // A value the file already gives back leaves its line as it is.
        if (edited.value(section, key) != document.value(section, key))
            document = std::move(edited);
    });
}

IniDocument ReadIniDocument(const QString& file)
{
    return IniDocument(ReadFileText(file).value_or(QString()));
}

bool EditIniFile(const QString& file, const std::function<void(IniDocument& document)>& edit)
{
    // A file that exists but cannot be read must not be replaced by a new one.
    const std::optional<QString> text = ReadFileText(file);
    if (!text)
        return false;
    IniDocument document(*text);
    edit(document);
    // An edit that changes nothing leaves the file alone, its time included.
    const QString edited = document.text();
    if (edited == *text)
        return true;
    return ReplaceFileText(file, edited);
}

QStringList ReadIniSection(const QString& file, QStringView section)
{
    return ReadIniDocument(file).sectionEntries(section);
}
