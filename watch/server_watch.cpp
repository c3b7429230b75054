// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/server_watch.h"

#include "link/server_session.h"
#include "settings/saved_servers.h"
#include "settings/settings_document.h"
#include "watch/message_schedule.h"
#include "watch/phrase_file.h"
#include "watch/ping_watch_schedule.h"
#include "watch/watch_settings_place.h"

using namespace Qt::StringLiterals;

#include <utility>

ServerWatch::ServerWatch(ServerSession& session, SettingsDocument& file, QObject* parent)
    : ServerWatch(session, file, SavedServers::currentAddress(file), true, std::nullopt, parent)
{}

ServerWatch::ServerWatch(ServerSession& session, SettingsDocument& file,
                         const ServerAddress& server, bool isCurrent,
                         std::optional<WatchSettingsPlace> saved, QObject* parent)
    : QObject(parent)
    , settings(file)
    , address(server)
    , current(isCurrent)
    , messages(readMessageSettings(file))
    , lines(readPhrases(phraseFilePath(file.path())))
    , phraseFileTooLarge(isPhraseFileTooLarge(phraseFilePath(file.path())))
    , pingWatch(readPingWatchSettings(file))
    , messageSchedule(new MessageSchedule(session, {}, this))
    , pingWatchSchedule(new PingWatchSchedule(session, this))
{
    connect(pingWatchSchedule, &PingWatchSchedule::playerKicked, this, &ServerWatch::playerKicked);
    connect(pingWatchSchedule, &PingWatchSchedule::kickAnswered, this,
            [this](const QString& name, const Verdict& verdict) {
                Q_EMIT pingKickAnswered(
                    name, u"ping out of %1-%2 ms"_s.arg(pingWatch.minPing).arg(pingWatch.maxPing),
                    verdict);
            });
    connect(pingWatchSchedule, &PingWatchSchedule::playerWarned, this, &ServerWatch::playerWarned);
    connect(pingWatchSchedule, &PingWatchSchedule::playerHeld, this, &ServerWatch::playerHeld);
    connect(pingWatchSchedule, &PingWatchSchedule::tableRead, this, &ServerWatch::playersRead);
    connect(messageSchedule, &MessageSchedule::lineSaid, this, &ServerWatch::lineSaid);
    // The current server's sections are the last used; another server
    // without settings of its own starts from them switched off, so nothing
    // runs on a server unasked.
    const bool ownCurrent = current && address == SavedServers::currentAddress(file);
    if (!ownCurrent) {
        messages.on = false;
        pingWatch.on = false;
    }
    // Thousands of saved servers each looking itself up would take long.
    if (!saved)
        saved = WatchSettingsPlace::savedServerAt(file, address);
    if (!ownCurrent && saved && saved->holdsAnyOf(file, Settings::MessagesSection))
        messages = readMessageSettings(file, *saved);
    if (!ownCurrent && saved && saved->holdsAnyOf(file, Settings::PingWatchSection))
        pingWatch = readPingWatchSettings(file, *saved);
    applyMessages();
    applyPingWatch();
}

ServerWatch::~ServerWatch() = default;

void ServerWatch::setSecondLength(std::chrono::milliseconds length)
{
    messageSchedule->setSecondLength(length);
    pingWatchSchedule->setSecondLength(length);
    applyMessages();
    applyPingWatch();
}

void ServerWatch::setMessageSettings(const MessageSettings& changed)
{
    messages = changed;
    keep(messageEntries(changed));
    applyMessages();
}

bool ServerWatch::setPhrases(const QStringList& phrases)
{
    if (phraseFileTooLarge)
        return false;
    lines = phrases;
    const bool written = writePhrases(phraseFilePath(settings.path()), phrases);
    applyMessages();
    Q_EMIT phrasesChanged(phrases);
    return written;
}

void ServerWatch::takePhrases(const QStringList& phrases)
{
    lines = phrases;
    applyMessages();
}

void ServerWatch::setPingWatchSettings(const PingWatchSettings& changed)
{
    pingWatch = changed;
    keep(pingWatchEntries(changed));
    applyPingWatch();
}

void ServerWatch::setCurrent(bool isCurrent)
{
    if (isCurrent == current)
        return;
    current = isCurrent;
    const QList<SettingsDocument::Entry> entries =
        messageEntries(messages) + pingWatchEntries(pingWatch);
    // Copies for older versions and for the next start, soon: a switch of
    // server waits on no disk.
    if (current) {
        WatchSettingsPlace().writeSoon(settings, entries);
    } else if (const auto saved = WatchSettingsPlace::savedServerAt(settings, address)) {
        saved->writeSoon(settings, entries);
    }
}

void ServerWatch::keep(const QList<SettingsDocument::Entry>& entries) const
{
    if (current)
        WatchSettingsPlace().writeSoon(settings, entries);
    if (const auto saved = WatchSettingsPlace::savedServerAt(settings, address))
        saved->writeSoon(settings, entries);
}

void ServerWatch::setPlayerRemover(PingWatchSchedule::Remover remover)
{
    pingWatchSchedule->setRemover(std::move(remover));
}

bool ServerWatch::messagesRunning() const
{
    return messageSchedule->isRunning();
}

bool ServerWatch::pingWatchRunning() const
{
    return pingWatchSchedule->isRunning();
}

void ServerWatch::applyMessages()
{
    const bool wasRunning = messagesRunning();
    messageSchedule->apply(messages, lines);
    if (messagesRunning() != wasRunning)
        Q_EMIT runningChanged();
}

void ServerWatch::applyPingWatch()
{
    const bool wasRunning = pingWatchRunning();
    pingWatchSchedule->apply(pingWatch);
    if (pingWatchRunning() != wasRunning)
        Q_EMIT runningChanged();
}
