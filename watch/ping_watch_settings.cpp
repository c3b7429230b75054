// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/ping_watch_settings.h"

#include "settings/setting_entries.h"
#include "settings/settings_file.h"
#include "watch/chat_line.h"

using namespace Qt::StringLiterals;

PingWatchSettings ReadPingWatchSettings(const SettingsDocument& file)
{
    PingWatchSettings settings;
    settings.on = ReadWholeNumber(file, Settings::PingWatchOn) != 0;
    settings.minPing = ReadWholeNumber(file, Settings::PingWatchMinPing);
    settings.maxPing = ReadWholeNumber(file, Settings::PingWatchMaxPing);
    if (settings.minPing > settings.maxPing) {
        settings.minPing = Settings::PingWatchMinPing.defaultValue;
        settings.maxPing = Settings::PingWatchMaxPing.defaultValue;
    }
    settings.checksInARow = ReadWholeNumber(file, Settings::PingWatchChecks);
    settings.intervalSeconds = ReadWholeNumber(file, Settings::PingWatchIntervalSeconds);
    settings.warnOnly = ReadWholeNumber(file, Settings::PingWatchWarnOnly) != 0;
    settings.warning = ReadText(file, Settings::PingWatchWarning);
    if (!ChatLineProblem(settings.warning).isEmpty())
        settings.warning = Settings::PingWatchWarning.defaultValue.toString();
    settings.exemptNames = SplitExemptNames(ReadText(file, Settings::PingWatchExempt));
    return settings;
}

bool WritePingWatchSettings(SettingsDocument& file, const PingWatchSettings& settings)
{
    return file.setValues(
        {WholeNumberEntry(Settings::PingWatchOn, settings.on ? 1 : 0),
         WholeNumberEntry(Settings::PingWatchMinPing, settings.minPing),
         WholeNumberEntry(Settings::PingWatchMaxPing, settings.maxPing),
         WholeNumberEntry(Settings::PingWatchChecks, settings.checksInARow),
         WholeNumberEntry(Settings::PingWatchIntervalSeconds, settings.intervalSeconds),
         WholeNumberEntry(Settings::PingWatchWarnOnly, settings.warnOnly ? 1 : 0),
         TextEntry(Settings::PingWatchWarning, settings.warning),
         TextEntry(Settings::PingWatchExempt, JoinExemptNames(settings.exemptNames))});
}

QString JoinExemptNames(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names) {
        // A double quote would end the name early; the rest of the name still
        // tells the player apart well enough.
        QString kept = name;
        kept.remove(u'"');
        if (!kept.trimmed().isEmpty())
            quoted.append(u'"' + kept.trimmed() + u'"');
    }
    return quoted.join(u',');
}

QStringList SplitExemptNames(QStringView text)
{
    // Every second piece between double quotes is a name; what stands
    // between the quoted names (commas, spaces) is left out.
    QStringList names;
    const QList<QStringView> pieces = text.split(u'"');
    for (qsizetype index = 1; index < pieces.size(); index += 2) {
        const QString name = pieces.at(index).trimmed().toString();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}
