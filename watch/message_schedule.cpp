// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/message_schedule.h"

#include "link/packets.h"
#include "link/server_session.h"

#include <QTimer>

#include <utility>

MessageSchedule::MessageSchedule(ServerSession& serverSession, std::function<QString()> password,
                                 PhraseRotation::RandomSource random, QObject* parent)
    : QObject(parent)
    , session(serverSession)
    , currentPassword(std::move(password))
    , rotation(std::move(random))
    , timer(new QTimer(this))
{
    connect(timer, &QTimer::timeout, this, &MessageSchedule::sayNext);
}

void MessageSchedule::apply(const MessageSettings& settings, const QStringList& phrases)
{
    rotation.setShuffled(settings.shuffled);
    rotation.setPhrases(phrases);
    if (!settings.on) {
        timer->stop();
        return;
    }
    timer->start(second * settings.intervalSeconds);
}

bool MessageSchedule::isRunning() const
{
    return timer->isActive();
}

void MessageSchedule::sayNext()
{
    if (!session.IsConnected())
        return;
    const QString line = rotation.next();
    if (line.isEmpty())
        return;
    session.QueryServer({Packets::Say(currentPassword(), line),
                         RequestKind::Once,
                         {},
                         SendPacer::Priority::Background},
                        this, [](const QueryReply&) {});
}
