#include "settings/setting_entries.h"

#include "settings/ini_file.h"

int ReadWholeNumber(const QString& settingsFile, const Settings::WholeNumberKey& entry)
{
    const std::optional<QString> text = FindIniString(settingsFile, entry.section, entry.key);
    if (!text) {
        WriteWholeNumber(settingsFile, entry, entry.defaultValue);
        return entry.defaultValue;
    }
    bool isNumber = false;
    const int value = text->toInt(&isNumber, 10);
    if (!isNumber || value < entry.minimum || value > entry.maximum)
        return entry.defaultValue;
    return value;
}

bool WriteWholeNumber(const QString& settingsFile, const Settings::WholeNumberKey& entry, int value)
{
    return WriteIniString(settingsFile, entry.section, entry.key,
                          QString::number(qBound(entry.minimum, value, entry.maximum)));
}

QString ReadText(const QString& settingsFile, const Settings::TextKey& entry)
{
    const std::optional<QString> text = FindIniString(settingsFile, entry.section, entry.key);
    if (!text) {
        WriteText(settingsFile, entry, entry.defaultValue);
        return entry.defaultValue.toString();
    }
    return *text;
}

bool WriteText(const QString& settingsFile, const Settings::TextKey& entry, QStringView value)
{
    return WriteIniString(settingsFile, entry.section, entry.key, value);
}
