// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/setting_entries.h"

#include "settings/ini_file.h"

int ReadWholeNumber(const QString& settingsFile, const Settings::WholeNumberKey& entry)
{
    const std::optional<QString> text = FindIniString(settingsFile, entry.section, entry.key);
    if (!text)
        return entry.defaultValue;
    bool isNumber = false;
    const int value = text->toInt(&isNumber, 10);
    if (!isNumber || value < entry.minimum || value > entry.maximum)
        return entry.defaultValue;
    return value;
}

void WriteDefaultWhenAbsent(const QString& settingsFile, const Settings::WholeNumberKey& entry)
{
    if (!FindIniString(settingsFile, entry.section, entry.key))
        WriteWholeNumber(settingsFile, entry, entry.defaultValue);
}

bool WriteWholeNumber(const QString& settingsFile, const Settings::WholeNumberKey& entry, int value)
{
    return WriteIniString(settingsFile, entry.section, entry.key,
                          QString::number(qBound(entry.minimum, value, entry.maximum)));
}

QString ReadText(const QString& settingsFile, const Settings::TextKey& entry)
{
    return FindIniString(settingsFile, entry.section, entry.key)
        .value_or(entry.defaultValue.toString());
}

bool WriteText(const QString& settingsFile, const Settings::TextKey& entry, QStringView value)
{
    return WriteIniString(settingsFile, entry.section, entry.key, value);
}
