// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/setting_entries.h"

// Turns the document's text values into checked numbers and back. Reads refuse a number outside
// the entry's range, while writes move it to the nearest limit. The functions that build an Entry
// let a caller hand several values to setValues() as one write.
int readWholeNumber(const SettingsDocument& settings, const Settings::WholeNumberKey& entry)
{
    return findWholeNumber(settings, entry).value_or(entry.defaultValue);
}

std::optional<int> findWholeNumber(const SettingsDocument& settings,
                                   const Settings::WholeNumberKey& entry)
{
    const std::optional<QString> text = settings.value(entry.section, entry.key);
    if (!text)
        return std::nullopt;
    bool isNumber = false;
    const int value = text->toInt(&isNumber, 10);
    // For RconBurst, 1 to 100, "100" is returned while "0", "101" and "abc" give none.
    if (!isNumber || value < entry.minimum || value > entry.maximum)
        return std::nullopt;
    return value;
}

SettingsDocument::Entry wholeNumberEntry(const Settings::WholeNumberKey& entry, int value)
{
    // For RconInterval, 0 to 10000, a value of 12000 is stored as "10000".
    return {entry.section, entry.key, QString::number(qBound(entry.minimum, value, entry.maximum))};
}

bool writeWholeNumber(SettingsDocument& settings, const Settings::WholeNumberKey& entry, int value)
{
    return settings.setValues({wholeNumberEntry(entry, value)});
}

QString readText(const SettingsDocument& settings, const Settings::TextKey& entry)
{
    return settings.value(entry.section, entry.key).value_or(entry.defaultValue.toString());
}

SettingsDocument::Entry textEntry(const Settings::TextKey& entry, const QString& value)
{
    return {entry.section, entry.key, value};
}
