// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/server_session.h"

#include "link/answer_words.h"
#include "link/packets.h"
#include "link/reply_text.h"
#include "link/safe_text.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QPointer>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int WritesBeforeGivingUp = 2;

// The verdict an answer's first line gives, before any confirmation.
Verdict verdictOf(const QString& firstLine, const QString& word, bool isVariable)
{
    Verdict verdict = Verdict::of(Verdict::Outcome::Accepted, word, isVariable);
    verdict.refusal = refusalIn(firstLine);
    if (verdict.refusal != RconRefusal::None)
        verdict.outcome = Verdict::Outcome::Refused;
    else if (isUnknownCommand(firstLine, word))
        verdict.outcome = Verdict::Outcome::Unknown;
    return verdict;
}

Verdict::Outcome outcomeOf(QueryReply::Outcome outcome)
{
    return outcome == QueryReply::Outcome::Cancelled ? Verdict::Outcome::Cancelled
                                                     : Verdict::Outcome::Unanswered;
}

} // namespace

ServerSession::ServerSession(QObject* parent, const Clock& clock)
    : QObject(parent)
    , serverChannels(this)
    , pacer(this, clock)
    , queue(serverChannels, pacer, this, clock)
    , answers(this)
{
    serverChannels.setClock(clock);
    connect(&serverChannels, &ServerChannels::statusReply, this, &ServerSession::onStatusReply);
}

ServerSession::~ServerSession()
{
    abandonLookup();
}

void ServerSession::setPacing(int burst, int intervalMs)
{
    pacer.setPacing(burst, intervalMs);
}

void ServerSession::close()
{
    serverChannels.close(Channel::Query);
    serverChannels.close(Channel::Status);
    pacer.clear();
    answers.cancelAll();
    // Nobody waiting on the public query is called back for a closed
    // session.
    publicStatusWaiters.clear();
    queue.cancelAll();
    abandonLookup();
}

void ServerSession::open(const QString& host, const QString& port)
{
    close();

    const quint16 portNumber = ServerChannels::portNumber(port);
    if (portNumber == 0) {
        Q_EMIT openFailed(OpenFailure::PortInvalid);
        return;
    }
    if (host.isEmpty()) {
        Q_EMIT openFailed(OpenFailure::HostEmpty);
        return;
    }
    // A dotted address needs no lookup; QHostInfo would look its name up.
    QHostAddress literal;
    if (literal.setAddress(host)) {
        if (literal.protocol() != QAbstractSocket::IPv4Protocol) {
            Q_EMIT openFailed(OpenFailure::NoIPv4Address);
            return;
        }
        connectTo(literal.toString(), portNumber);
        return;
    }
    lookupId = QHostInfo::lookupHost(
        host, this, [this, portNumber](const QHostInfo& info) { onHostFound(info, portNumber); });
}

void ServerSession::abandonLookup()
{
    if (lookupId == NoLookup)
        return;
    QHostInfo::abortHostLookup(lookupId);
    lookupId = NoLookup;
}

void ServerSession::onHostFound(const QHostInfo& info, quint16 port)
{
    // An answer to a lookup abandoned by a later open comes too late.
    if (info.lookupId() != lookupId)
        return;
    lookupId = NoLookup;
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
        Q_EMIT openFailed(OpenFailure::HostNotFound);
        return;
    }
    const QList<QHostAddress> addresses = info.addresses();
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            connectTo(address.toString(), port);
            return;
        }
    }
    Q_EMIT openFailed(OpenFailure::NoIPv4Address);
}

void ServerSession::connectTo(const QString& address, quint16 port)
{
    if (!serverChannels.open(address, QString::number(port))) {
        Q_EMIT openFailed(OpenFailure::ConnectFailed);
        return;
    }
    Q_EMIT channelsOpened();
}

bool ServerSession::isOpen() const
{
    return serverChannels.isOpen(Channel::Query) && serverChannels.isOpen(Channel::Status);
}

QByteArray ServerSession::packet(QStringView command) const
{
    return Packets::build(rconPassword, command);
}

void ServerSession::query(QueryRequest request, QObject* context, QueryEngine::Completion done)
{
    queue.query(std::move(request), context, std::move(done));
}

void ServerSession::read(QStringView variable, QObject* context, ReadDone done)
{
    query({packet(variable), RequestKind::Read, variable.toString()}, context, std::move(done));
}

void ServerSession::readMap(QObject* context, ReadDone done)
{
    query({packet(u"status"), RequestKind::Read, {}}, context, std::move(done));
}

void ServerSession::write(QStringView variable, QStringView value, QObject* context,
                          VerdictDone done)
{
    writeChecked(variable.toString(), value.toString(), 1, context, std::move(done));
}

void ServerSession::writeChecked(const QString& variable, const QString& value, int attempt,
                                 QObject* context, VerdictDone done)
{
    // The value is the user's own, sent as typed.
    const QString command = variable + u" \""_s + value + u'"';
    query(
        {packet(command), RequestKind::Write, variable}, context,
        [this, variable, value, attempt, context, done = std::move(done)](const QueryReply& reply) {
            if (!reply.answered())
                return done(Verdict::of(outcomeOf(reply.outcome), variable));
            const Verdict verdict = verdictOf(reply.firstLine, variable, true);
            if (verdict.accepted() && (reply.inDoubt || attempt > 1))
                return confirmWrite(variable, value, attempt, context, done);
            done(verdict);
        });
}

void ServerSession::confirmWrite(const QString& variable, const QString& value, int attempt,
                                 QObject* context, VerdictDone done)
{
    read(
        variable, context,
        [this, variable, value, attempt, context, done = std::move(done)](const QueryReply& reply) {
            if (!reply.answered())
                return done(Verdict::of(outcomeOf(reply.outcome), variable));
            Verdict verdict = verdictOf(reply.firstLine, variable, true);
            verdict.confirmed = true;
            if (!verdict.accepted())
                return done(verdict);
            const QString reported = cvarValueOf(reply.firstLine);
            if (reported == value)
                return done(verdict);
            if (attempt < WritesBeforeGivingUp)
                return writeChecked(variable, value, attempt + 1, context, done);
            verdict.outcome = Verdict::Outcome::Kept;
            verdict.serverValue = reported;
            done(verdict);
        });
}

void ServerSession::sendOnce(QStringView command, Priority priority, QObject* context,
                             std::function<void(const QueryReply&)> done)
{
    query({packet(command), RequestKind::Once, {}, priority}, context, std::move(done));
}

void ServerSession::say(QStringView text, Priority priority)
{
    sendOnce(QString(u"say " % text), priority, this, [](const QueryReply&) {});
}

std::optional<QString> ServerSession::changeMap(QStringView map)
{
    if (std::optional<QString> refusal = nameRefusal(map))
        return refusal;
    sendOnce(QString(u"map \"" % map % u'"'), Priority::User, this, [](const QueryReply&) {});
    return std::nullopt;
}

void ServerSession::restartMap()
{
    sendOnce(u"map_restart", Priority::User, this, [](const QueryReply&) {});
}

void ServerSession::sendStatus(const QByteArray& bytes, Priority priority,
                               std::function<void()> whenLeft)
{
    pacer.enqueue(
        [this, bytes, whenLeft = std::move(whenLeft)] {
            serverChannels.send(Channel::Status, bytes);
            if (whenLeft)
                whenLeft();
            return true;
        },
        priority);
}

void ServerSession::command(QStringView text)
{
    sendStatus(packet(text), Priority::User);
}

void ServerSession::expectAnswer(const QByteArray& bytes, Priority priority,
                                 StatusChannelAnswers::Shape shape, StatusChannelAnswers::Wait wait,
                                 QObject* context, AnswerDone done)
{
    // From when the request leaves: what arrives before answers earlier ones.
    sendStatus(bytes, priority,
               [this, shape, wait, context = QPointer<QObject>(context), done = std::move(done)] {
                   if (context)
                       answers.expect(shape, wait, context, done);
               });
}

void ServerSession::requestAnswer(QStringView text, StatusChannelAnswers::Wait wait,
                                  QObject* context, AnswerDone done)
{
    expectAnswer(packet(text), Priority::User, StatusChannelAnswers::Shape::Any, wait, context,
                 std::move(done));
}

void ServerSession::requestStatus(Priority priority, QObject* context, AnswerDone done)
{
    expectAnswer(packet(u"status"), priority, StatusChannelAnswers::Shape::Status,
                 {QueryEngine::TimeoutMs, AnswerQuietMs}, context, std::move(done));
}

void ServerSession::playerAction(PlayerAction action, const PlayerRecord& player, QObject* context,
                                 ActionDone done, Priority priority)
{
    const QString command = playerActionCommand(action, player);
    const QString word = command.section(u' ', 0, 0);
    expectAnswer(packet(command), priority, StatusChannelAnswers::Shape::Any,
                 {QueryEngine::TimeoutMs, AnswerQuietMs}, context,
                 [word, done = std::move(done)](const RconAnswer& answer) {
                     Verdict verdict = Verdict::of(Verdict::Outcome::Accepted, word, false);
                     if (answer.outcome == RconAnswer::Outcome::Cancelled)
                         verdict.outcome = Verdict::Outcome::Cancelled;
                     else if (answer.outcome == RconAnswer::Outcome::Unanswered)
                         verdict.outcome = Verdict::Outcome::Unanswered;
                     else
                         verdict = verdictOf(splitReplyLines(answer.text, 0).value(0), word, false);
                     done(verdict, answer.text);
                 });
}

void ServerSession::onStatusReply(const QString& datagram)
{
    if (!answers.take(datagram))
        Q_EMIT statusReply(datagram);
}

void ServerSession::requestPublicStatus(QObject* context, PublicStatusDone done,
                                        SendPacer::Priority priority)
{
    publicStatusWaiters.push_back({context, std::move(done)});
    if (publicStatusWaiters.size() > 1)
        return;
    query({PublicStatusRequest, RequestKind::Public, {}, priority}, this,
          [this](const QueryReply& reply) { answerPublicStatus(reply); });
}

void ServerSession::answerPublicStatus(const QueryReply& reply)
{
    if (reply.outcome == QueryReply::Outcome::Cancelled)
        return;
    // A callback may ask again: that is a new query.
    const std::vector<PublicStatusWaiter> answered = std::exchange(publicStatusWaiters, {});
    for (const PublicStatusWaiter& waiter : answered) {
        if (waiter.context && waiter.done)
            waiter.done(reply.publicStatus);
    }
}
