// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/ping_watch_settings.h"

#include "settings/setting_entries.h"
#include "settings/settings_file.h"
#include "watch/chat_line.h"

using namespace Qt::StringLiterals;

PingWatchSettings readPingWatchSettings(const SettingsDocument& file,
                                        const WatchSettingsPlace& place)
{
    PingWatchSettings settings;
    settings.on = place.wholeNumber(file, Settings::PingWatchOn) != 0;
    settings.minPing = place.wholeNumber(file, Settings::PingWatchMinPing);
    settings.maxPing = place.wholeNumber(file, Settings::PingWatchMaxPing);
    if (settings.minPing > settings.maxPing) {
        settings.minPing = Settings::PingWatchMinPing.defaultValue;
        settings.maxPing = Settings::PingWatchMaxPing.defaultValue;
    }
    settings.checksInARow = place.wholeNumber(file, Settings::PingWatchChecks);
    settings.intervalSeconds = place.wholeNumber(file, Settings::PingWatchIntervalSeconds);
    settings.warnOnly = place.wholeNumber(file, Settings::PingWatchWarnOnly) != 0;
    settings.warning = place.text(file, Settings::PingWatchWarning);
    if (!chatLineProblem(settings.warning).isEmpty())
        settings.warning = Settings::PingWatchWarning.defaultValue.toString();
    settings.exemptNames = splitExemptNames(place.text(file, Settings::PingWatchExempt));
    return settings;
}

QList<SettingsDocument::Entry> pingWatchEntries(const PingWatchSettings& settings)
{
    return {wholeNumberEntry(Settings::PingWatchOn, settings.on ? 1 : 0),
            wholeNumberEntry(Settings::PingWatchMinPing, settings.minPing),
            wholeNumberEntry(Settings::PingWatchMaxPing, settings.maxPing),
            wholeNumberEntry(Settings::PingWatchChecks, settings.checksInARow),
            wholeNumberEntry(Settings::PingWatchIntervalSeconds, settings.intervalSeconds),
            wholeNumberEntry(Settings::PingWatchWarnOnly, settings.warnOnly ? 1 : 0),
            textEntry(Settings::PingWatchWarning, settings.warning),
            textEntry(Settings::PingWatchExempt, joinExemptNames(settings.exemptNames))};
}

bool writePingWatchSettings(SettingsDocument& file, const PingWatchSettings& settings)
{
    return file.setValues(pingWatchEntries(settings));
}

QString joinExemptNames(const QStringList& names)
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

QStringList splitExemptNames(QStringView text)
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
