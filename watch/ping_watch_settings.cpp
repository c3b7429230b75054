// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/ping_watch_settings.h"

#include "settings/setting_entries.h"
#include "settings/settings_file.h"
#include "watch/chat_line.h"

using namespace Qt::StringLiterals;

PingWatchSettings ReadPingWatchSettings(const QString& settingsFile)
{
    PingWatchSettings settings;
    settings.on = ReadWholeNumber(settingsFile, Settings::PingWatchOn) != 0;
    settings.minPing = ReadWholeNumber(settingsFile, Settings::PingWatchMinPing);
    settings.maxPing = ReadWholeNumber(settingsFile, Settings::PingWatchMaxPing);
    if (settings.minPing > settings.maxPing) {
        settings.minPing = Settings::PingWatchMinPing.defaultValue;
        settings.maxPing = Settings::PingWatchMaxPing.defaultValue;
    }
    settings.checksInARow = ReadWholeNumber(settingsFile, Settings::PingWatchChecks);
    settings.intervalSeconds = ReadWholeNumber(settingsFile, Settings::PingWatchIntervalSeconds);
    settings.warnOnly = ReadWholeNumber(settingsFile, Settings::PingWatchWarnOnly) != 0;
    settings.warning = ReadText(settingsFile, Settings::PingWatchWarning);
    if (!ChatLineProblem(settings.warning).isEmpty())
        settings.warning = Settings::PingWatchWarning.defaultValue.toString();
    settings.exemptNames = SplitExemptNames(ReadText(settingsFile, Settings::PingWatchExempt));
    return settings;
}

bool WritePingWatchSettings(const QString& settingsFile, const PingWatchSettings& settings)
{
    return WriteWholeNumber(settingsFile, Settings::PingWatchOn, settings.on ? 1 : 0) &&
           WriteWholeNumber(settingsFile, Settings::PingWatchMinPing, settings.minPing) &&
           WriteWholeNumber(settingsFile, Settings::PingWatchMaxPing, settings.maxPing) &&
           WriteWholeNumber(settingsFile, Settings::PingWatchChecks, settings.checksInARow) &&
           WriteWholeNumber(settingsFile, Settings::PingWatchIntervalSeconds,
                            settings.intervalSeconds) &&
           WriteWholeNumber(settingsFile, Settings::PingWatchWarnOnly, settings.warnOnly ? 1 : 0) &&
           WriteText(settingsFile, Settings::PingWatchWarning, settings.warning) &&
           WriteText(settingsFile, Settings::PingWatchExempt,
                     JoinExemptNames(settings.exemptNames));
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
