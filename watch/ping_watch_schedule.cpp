// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/ping_watch_schedule.h"

#include "link/packets.h"
#include "link/server_session.h"

#include <QTimer>

#include <utility>

PingWatchSchedule::PingWatchSchedule(ServerSession& serverSession,
                                     std::function<QString()> password, QObject* parent)
    : QObject(parent)
    , session(serverSession)
    , currentPassword(std::move(password))
    , timer(new QTimer(this))
{
    connect(timer, &QTimer::timeout, this, &PingWatchSchedule::askForStatus);
    // Client numbers are the server's own: another server, or the same one
    // after a reconnect, starts every count afresh.
    connect(&session, &ServerSession::channelsOpened, this, [this] { watch.forget(); });
}

void PingWatchSchedule::apply(const PingWatchSettings& settings)
{
    watch.setSettings(settings);
    if (!settings.on) {
        timer->stop();
        watch.forget();
        return;
    }
    timer->start(second * settings.intervalSeconds);
}

bool PingWatchSchedule::isRunning() const
{
    return timer->isActive();
}

void PingWatchSchedule::askForStatus()
{
    if (!session.IsConnected())
        return;
    // Whatever is left of an earlier check that never completed is dropped.
    answer.clear();
    session.sendBackgroundStatus(Packets::PlayerList(currentPassword()), this,
                                 [this](const QString& datagram) {
                                     switch (answer.add(datagram)) {
                                     case StatusAnswer::Step::NotStatus:
                                         return ServerSession::StatusClaim::NotMine;
                                     case StatusAnswer::Step::Incomplete:
                                         return ServerSession::StatusClaim::Taken;
                                     case StatusAnswer::Step::Complete:
                                         act(watch.check(answer.players()));
                                         return ServerSession::StatusClaim::Done;
                                     case StatusAnswer::Step::Refused:
                                         // A refused check tells nothing about anyone's ping.
                                         return ServerSession::StatusClaim::Done;
                                     }
                                     return ServerSession::StatusClaim::NotMine;
                                 });
}

void PingWatchSchedule::act(const QList<PingWatchAction>& actions)
{
    for (const PingWatchAction& action : actions) {
        const QueryRequest request{Packets::Build(currentPassword(), action.command),
                                   RequestKind::Once,
                                   {},
                                   SendPacer::Priority::Background};
        session.QueryServer(request, this, [this, action](const QueryReply& reply) {
            // A removal dropped by a reconnect never reached the server.
            if (action.kind == PingWatchAction::Kind::Kick &&
                reply.outcome != QueryReply::Outcome::Cancelled)
                Q_EMIT playerKicked(action.name);
        });
    }
}
