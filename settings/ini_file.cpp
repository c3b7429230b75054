// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_file.h"

#include "settings/settings_document.h"

QString ReadIniString(const QString& file, QStringView section, QStringView key,
                      const QString& defaultValue)
{
    return FindIniString(file, section, key)
        .value_or(defaultValue.left(SettingsDocument::MaxValueLength));
}

std::optional<QString> FindIniString(const QString& file, QStringView section, QStringView key)
{
    return SettingsDocument(file).value(section, key);
}

bool WriteIniString(const QString& file, QStringView section, QStringView key, QStringView value)
{
    return SettingsDocument(file).setValue(section, key, value);
}

IniDocument ReadIniDocument(const QString& file)
{
    return SettingsDocument(file).document();
}

bool EditIniFile(const QString& file, const std::function<void(IniDocument& document)>& edit)
{
    return SettingsDocument(file).edit(edit);
}

QStringList ReadIniSection(const QString& file, QStringView section)
{
    return SettingsDocument(file).sectionEntries(section);
}
