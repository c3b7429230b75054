// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/remote_command_runner.h"

#include "link/packets.h"
#include "link/rcon_refusal.h"
#include "link/server_session.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Every answer datagram starts with a header line (the out-of-band bytes and
// "print"); the text follows it.
QStringView TextOf(QStringView datagram)
{
    const qsizetype lineEnd = datagram.indexOf(u'\n');
    return lineEnd < 0 ? QStringView() : datagram.sliced(lineEnd + 1);
}

} // namespace

RemoteCommandRunner::RemoteCommandRunner(ServerSession& serverSession, QString rconPassword,
                                         int waitMs, QObject* parent)
    : QObject(parent)
    , session(serverSession)
    , password(std::move(rconPassword))
    , quiet(new QTimer(this))
    , deadline(new QTimer(this))
{
    quiet->setSingleShot(true);
    quiet->setInterval(waitMs);
    deadline->setSingleShot(true);
    deadline->setInterval(MaxAnswerMs);
    connect(quiet, &QTimer::timeout, this, &RemoteCommandRunner::endAnswer);
    connect(deadline, &QTimer::timeout, this, &RemoteCommandRunner::endAnswer);
    connect(&session, &ServerSession::statusReply, this, &RemoteCommandRunner::onStatusReply);
}

void RemoteCommandRunner::run(const QStringList& commands)
{
    pending = commands;
    sendNext();
}

void RemoteCommandRunner::sendNext()
{
    if (pending.isEmpty()) {
        Q_EMIT finished();
        return;
    }
    current = {pending.takeFirst(), Outcome::Unanswered, {}};
    anyDatagram = false;
    session.SendPacket(ServerSession::Channel::Status,
                       Packets::FreeCommand(password, current.command), this, [this] {
                           listening = true;
                           quiet->start();
                           deadline->start();
                       });
}

void RemoteCommandRunner::onStatusReply(const QString& datagram)
{
    // A straggler of an answer already printed belongs to no command.
    if (!listening)
        return;
    anyDatagram = true;
    current.answer += TextOf(datagram);
    if (current.answer.size() >= MaxAnswerChars) {
        current.answer.truncate(MaxAnswerChars);
        endAnswer();
        return;
    }
    quiet->start();
}

void RemoteCommandRunner::endAnswer()
{
    listening = false;
    quiet->stop();
    deadline->stop();
    if (anyDatagram)
        current.outcome =
            RefusalIn(current.answer) != RconRefusal::None ? Outcome::Refused : Outcome::Answered;
    Q_EMIT answered(current);
    if (current.outcome == Outcome::Refused)
        pending.clear();
    sendNext();
}
