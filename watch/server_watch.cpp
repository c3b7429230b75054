// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/server_watch.h"

#include "settings/deferred_write.h"
#include "settings/settings_document.h"
#include "watch/message_schedule.h"
#include "watch/phrase_file.h"
#include "watch/ping_watch_schedule.h"

ServerWatch::ServerWatch(ServerSession& session, SettingsDocument& file, QObject* parent)
    : QObject(parent)
    , settings(file)
    , messages(readMessageSettings(file))
    , lines(readPhrases(phraseFilePath(file.path())))
    , phraseFileTooLarge(isPhraseFileTooLarge(phraseFilePath(file.path())))
    , pingWatch(readPingWatchSettings(file))
    , messageSchedule(new MessageSchedule(session, {}, this))
    , pingWatchSchedule(new PingWatchSchedule(session, this))
    , messagesWrite(new DeferredWrite(this))
    , pingWatchWrite(new DeferredWrite(this))
{
    connect(pingWatchSchedule, &PingWatchSchedule::playerKicked, this, &ServerWatch::playerKicked);
    connect(pingWatchSchedule, &PingWatchSchedule::playerWarned, this, &ServerWatch::playerWarned);
    connect(messageSchedule, &MessageSchedule::lineSaid, this, &ServerWatch::lineSaid);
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
    // A value, not the member: a write still waiting runs when the watch goes.
    messagesWrite->schedule([&file = settings, changed] { writeMessageSettings(file, changed); });
    applyMessages();
}

bool ServerWatch::setPhrases(const QStringList& phrases)
{
    if (phraseFileTooLarge)
        return false;
    lines = phrases;
    const bool written = writePhrases(phraseFilePath(settings.path()), phrases);
    applyMessages();
    return written;
}

void ServerWatch::setPingWatchSettings(const PingWatchSettings& changed)
{
    pingWatch = changed;
    pingWatchWrite->schedule(
        [&file = settings, changed] { writePingWatchSettings(file, changed); });
    applyPingWatch();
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
