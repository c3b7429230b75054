// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/server_link.h"

#include "fleet/player_removal.h"
#include "fleet/public_status_question.h"
#include "link/password_mask.h"
#include "link/server_heartbeat.h"
#include "link/server_session.h"
#include "settings/saved_password.h"
#include "watch/server_watch.h"
#include "watch/watch_settings_place.h"

#include <QPointer>

#include <utility>

namespace {

std::optional<WatchSettingsPlace> savedPlace(const SavedServer& server)
{
    if (server.name.isEmpty())
        return std::nullopt;
    return WatchSettingsPlace::savedServer(server.name);
}

} // namespace

ServerLink::ServerLink(const SavedServer& server, SettingsDocument& settingsDocument,
                       PublicQuerySocket& publicSocket, bool isCurrent, const QString& port,
                       const Clock& clock, QObject* parent)
    : QObject(parent)
    , where(server)
    , portText(port.isEmpty() ? QString::number(server.port) : port)
    , settings(settingsDocument)
    , conversation(new ServerSession(this, clock))
    , reported(new ServerState(this))
    , serverWatch(new ServerWatch(*conversation, settingsDocument, server.address(), isCurrent,
                                  savedPlace(server), this))
    , beat(new ServerHeartbeat(this))
    , question(new PublicStatusQuestion(publicSocket, clock, this))
    , current(isCurrent)
{
    question->setServer(server.host, portNumber(portText));
    // Whoever asked: every public answer the session took.
    connect(conversation, &ServerSession::reportedChanged, reported, [this] {
        if (const std::optional<PublicStatus>& told = conversation->publicStatusAnswer())
            reported->setPublicStatus(*told);
    });
    // The session's own public questions (telling the game) count too.
    connect(conversation, &ServerSession::publicStatusRead, this,
            [this](const PublicStatus& answer) {
                heardPublicStatus(answer, conversation->publicStatusRoundTripMs());
            });
    // What was read before the silence may have changed meanwhile.
    connect(beat, &ServerHeartbeat::silent, reported, &ServerState::forgetSettingsRead);
    connect(conversation, &ServerSession::openFailed, reported, &ServerState::forgetSettingsRead);
    // Another game has other settings.
    connect(conversation, &ServerSession::profileChanged, reported,
            &ServerState::forgetSettingsRead);
    serverWatch->setPlayerRemover([this](const PlayerRecord& player, QObject* context,
                                         std::function<void(const Verdict&)> done) {
        playerAction(
            PlayerAction::Kick, player, context,
            [done = std::move(done)](const Verdict& verdict, const QString&) { done(verdict); },
            true);
    });
    connect(serverWatch, &ServerWatch::playersRead, this, &ServerLink::takePlayers);
    // A watch switched off on a server the windows left needs no channels.
    connect(serverWatch, &ServerWatch::runningChanged, this, &ServerLink::closeWhenIdle);
}

ServerLink::~ServerLink() = default;

bool ServerLink::isAt(const QString& host, const QString& port) const
{
    const quint16 number = portNumber(port);
    return number == where.port && (number != 0 || port == portText) &&
           host.compare(where.host, Qt::CaseInsensitive) == 0;
}

void ServerLink::setCurrent(bool isCurrent)
{
    current = isCurrent;
    serverWatch->setCurrent(isCurrent);
    closeWhenIdle();
}

void ServerLink::fetchPassword(QObject* context, std::function<void()> ready)
{
    if (passwordFetched) {
        ready();
        return;
    }
    QPointer<QObject> guard(context);
    readServerPassword(settings, serverAddress(), this,
                       [this, guard, ready = std::move(ready)](const QString& saved) {
                           passwordFetched = true;
                           storedPassword = saved;
                           conversation->setSavedPassword(saved);
                           // What the user typed while the store was asked wins.
                           if (password().isEmpty())
                               setPassword(saved);
                           if (guard)
                               ready();
                       });
}

void ServerLink::setPassword(const QString& password)
{
    conversation->setPassword(password);
}

const QString& ServerLink::password() const
{
    return conversation->password();
}

// Only a password the server accepted is saved, so a mistyped one never
// replaces the good one; each server keeps its own.
void ServerLink::keepAcceptedPassword()
{
    const QString accepted = password();
    if (passwordFetched && storedPassword == accepted)
        return;
    passwordFetched = true;
    storedPassword = accepted;
    conversation->setSavedPassword(accepted);
    refusal.clear();
    saveServerPassword(serverAddress(), accepted, this, [this](const QString& reason) {
        refusal = reason;
        passwordFetched = false;
        Q_EMIT passwordStoreRefused(reason);
    });
}

void ServerLink::playerAction(PlayerAction action, const PlayerRecord& player, QObject* context,
                              std::function<void(const Verdict&, const QString&)> done,
                              bool background)
{
    actOnPlayer(*conversation, action, player,
                background ? ServerSession::Priority::Background : ServerSession::Priority::User,
                context, std::move(done),
                [this](const QList<PlayerRecord>& players) { takePlayers(players); });
}

void ServerLink::takePlayers(const QList<PlayerRecord>& players)
{
    const QDateTime readAt = QDateTime::currentDateTime();
    reported->setPlayers(players, readAt);
    Q_EMIT playersRead(players, readAt);
}

void ServerLink::askPublicStatus()
{
    if (question->isAsking())
        return;
    fetchPassword(this, [this] {
        if (question->isAsking())
            return;
        const QTime askedAt = QTime::currentTime();
        if (conversation->isAskingPublicStatus()) {
            // Its answer comes as publicStatusRead, like any of the session's.
            conversation->requestPublicStatus(
                this,
                [this, askedAt](const std::optional<PublicStatus>& answer) {
                    if (!answer)
                        missedPublicStatus(askedAt);
                },
                SendPacer::Priority::Background);
            return;
        }
        const auto pace = [this](PublicStatusQuestion::Send send) {
            if (isTalking())
                conversation->pacePublicQuery(std::move(send));
            else
                send();
        };
        // Masked as the query channel masks every datagram.
        const auto read = [this](const QString& datagram) {
            return readPublicStatus(maskPasswords(datagram, conversation->knownPasswords()));
        };
        question->ask(
            pace, read,
            [this, askedAt](const std::optional<PublicStatus>& answer, qint64 roundTripMs) {
                if (!answer) {
                    missedPublicStatus(askedAt);
                    return;
                }
                conversation->notePublicStatus(*answer);
                heardPublicStatus(*answer, roundTripMs);
            });
    });
}

void ServerLink::heardPublicStatus(const PublicStatus& answer, qint64 roundTripMs)
{
    beat->heard(roundTripMs);
    Q_EMIT publicStatusHeard(answer);
    Q_EMIT publicStatusCounted();
}

void ServerLink::missedPublicStatus(QTime askedAt)
{
    beat->missed(askedAt);
    Q_EMIT publicStatusCounted();
}

void ServerLink::open()
{
    conversation->setPacing(where.pacing.burst, where.pacing.intervalMs);
    conversation->setProfileSetting(where.profile);
    reported->forgetSettingsRead();
    conversation->open(where.host, portText);
}

void ServerLink::resume()
{
    if (isTalking())
        return;
    conversation->setPacing(where.pacing.burst, where.pacing.intervalMs);
    conversation->setProfileSetting(conversation->profile().name.toString());
    conversation->open(where.host, portText);
}

void ServerLink::closeWhenIdle()
{
    if (current || serverWatch->messagesRunning() || serverWatch->pingWatchRunning() ||
        !isTalking())
        return;
    conversation->close();
}

bool ServerLink::isTalking() const
{
    return conversation->isOpen() || conversation->isOpening();
}
