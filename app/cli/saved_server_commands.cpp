// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/saved_server_commands.h"

#include "app/cli/cli_options.h"
#include "settings/rcon_pacing.h"
#include "settings/saved_password.h"
#include "settings/saved_server_changes.h"
#include "settings/saved_servers.h"
#include "settings/setting_entries.h"
#include "settings/settings_document.h"
#include "settings/settings_file.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int Failed = 1;

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

void complain(const QString& complaint)
{
    print(stderr, u"ravlo-cli: "_s + complaint + u'\n');
}

// A file that could not be written has said so itself.
bool made(const SavedServers::Change& change)
{
    if (!change.refusal.isEmpty())
        complain(change.refusal);
    return change.made;
}

ServerRun::Target targetOf(const SavedServer& server)
{
    return {server.name, server.host, QString::number(server.port), server.pacing, server.profile};
}

} // namespace

int listSavedServers(const SettingsDocument& settings, bool json)
{
    for (const SavedServer& server : SavedServers::read(settings)) {
        if (json)
            print(stdout,
                  QString::fromUtf8(QJsonDocument(QJsonObject{
                                                      {u"name"_s, server.name},
                                                      {u"address"_s, server.address().text()},
                                                      {u"profile"_s, server.profile},
                                                  })
                                        .toJson(QJsonDocument::Compact)) +
                      u'\n');
        else
            print(stdout,
                  server.name + u'\t' + server.address().text() + u'\t' + server.profile + u'\n');
    }
    return 0;
}

void saveServer(SettingsDocument& settings, const QString& name, const QString& address,
                const std::optional<QString>& password, const ChangeEnded& ended)
{
    const AddressArgument parsed = parseServerAddress(address);
    SavedServer server = SavedServers::find(settings, name).value_or(SavedServer{});
    server.name = server.name.isEmpty() ? name : server.name;
    server.host = parsed.host;
    server.port = portNumber(parsed.port);
    SavedServerChanges::save(
        settings, server, &settings,
        [password, ended, saved = server.address()](const SavedServers::Change& change) {
            if (!made(change)) {
                ended(Failed);
                return;
            }
            if (!password) {
                ended(0);
                return;
            }
            saveServerPassword(saved, *password, nullptr, {});
            afterPasswordWrites(QCoreApplication::instance(), [ended](bool stored) {
                if (!stored)
                    complain(u"the password could not be saved in the credential store"_s);
                ended(stored ? 0 : Failed);
            });
        });
}

void forgetServer(SettingsDocument& settings, const QString& name, const ChangeEnded& ended)
{
    SavedServerChanges::forget(
        settings, name, &settings,
        [ended](const SavedServers::Change& change) { ended(made(change) ? 0 : Failed); });
}

std::optional<ServerRun::Target> chosenServer(SettingsDocument& settings, const QString& server,
                                              QString& error)
{
    // The pacing of the settings file's current server, for a server that is
    // not saved with its own.
    const RconPacing currentPacing = readRconPacing(settings);
    if (server.isEmpty())
        return ServerRun::Target{{},
                                 readText(settings, Settings::ServerIP),
                                 readText(settings, Settings::ServerPort),
                                 currentPacing,
                                 readText(settings, Settings::ServerProfile)};
    if (const std::optional<SavedServer> saved = SavedServers::find(settings, server))
        return targetOf(*saved);
    const AddressArgument parsed = parseServerAddress(server);
    if (!parsed.error.isEmpty()) {
        error = parsed.error;
        return std::nullopt;
    }
    return ServerRun::Target{{}, parsed.host, parsed.port, currentPacing};
}

QList<ServerRun::Target> allServers(const SettingsDocument& settings)
{
    QList<ServerRun::Target> targets;
    for (const SavedServer& server : SavedServers::read(settings))
        targets.append(targetOf(server));
    return targets;
}
