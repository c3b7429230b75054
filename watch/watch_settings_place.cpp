// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/watch_settings_place.h"

#include "settings/saved_servers.h"
#include "settings/setting_entries.h"

#include <algorithm>
#include <vector>

WatchSettingsPlace::WatchSettingsPlace(const QString& section)
    : savedServerSection(section)
{}

WatchSettingsPlace WatchSettingsPlace::savedServer(QStringView name)
{
    return WatchSettingsPlace(SavedServers::SectionPrefix + name);
}

std::optional<WatchSettingsPlace>
WatchSettingsPlace::savedServerAt(const SettingsDocument& settings, const ServerAddress& address)
{
    if (const std::optional<SavedServer> server = SavedServers::findAt(settings, address))
        return savedServer(server->name);
    return std::nullopt;
}

QString WatchSettingsPlace::sectionOf(QStringView section) const
{
    return savedServerSection.isEmpty() ? section.toString() : savedServerSection;
}

QString WatchSettingsPlace::keyOf(QStringView section, QStringView key) const
{
    return savedServerSection.isEmpty() ? key.toString() : section + key;
}

int WatchSettingsPlace::wholeNumber(const SettingsDocument& settings,
                                    const Settings::WholeNumberKey& key) const
{
    const QString section = sectionOf(key.section);
    const QString name = keyOf(key.section, key.key);
    return readWholeNumber(settings, {section, name, key.defaultValue, key.minimum, key.maximum});
}

QString WatchSettingsPlace::text(const SettingsDocument& settings,
                                 const Settings::TextKey& key) const
{
    return readText(settings,
                    {sectionOf(key.section), keyOf(key.section, key.key), key.defaultValue});
}

bool WatchSettingsPlace::holdsAnyOf(const SettingsDocument& settings, QStringView section) const
{
    const QString prefix = keyOf(section, u"");
    const QStringList entries = settings.sectionEntries(sectionOf(section));
    return std::any_of(entries.cbegin(), entries.cend(), [&](const QString& entry) {
        return entry.contains(u'=') && entry.startsWith(prefix, Qt::CaseInsensitive);
    });
}

void WatchSettingsPlace::writeSoon(SettingsDocument& settings,
                                   const QList<SettingsDocument::Entry>& entries) const
{
    QList<SettingsDocument::Entry> placed;
    // The entries only look at their names: the names are kept here until
    // they are handed over, in room reserved up front so none of them moves.
    std::vector<QString> names;
    names.reserve(2 * entries.size());
    for (const SettingsDocument::Entry& entry : entries) {
        const QString& section = names.emplace_back(sectionOf(entry.section));
        const QString& key = names.emplace_back(keyOf(entry.section, entry.key));
        placed.append({section, key, entry.value});
    }
    settings.setValuesSoon(placed, savedServerSection.isEmpty()
                                       ? SettingsDocument::SoonWhere::Anywhere
                                       : SettingsDocument::SoonWhere::ExistingSection);
}
