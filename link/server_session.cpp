// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/server_session.h"

#include "link/answer_words.h"
#include "link/packets.h"
#include "link/password_echo.h"
#include "link/password_mask.h"
#include "link/reply_text.h"
#include "link/safe_text.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QPointer>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int WritesBeforeGivingUp = 2;

// Calls done with a reply of that outcome, unless context is gone by then.
template <typename Reply>
std::function<void()> ending(QObject* context, std::function<void(const Reply&)> done,
                             typename Reply::Outcome outcome = Reply::Outcome::Cancelled)
{
    return [context = QPointer<QObject>(context), done = std::move(done), outcome] {
        if (!context)
            return;
        Reply ended;
        ended.outcome = outcome;
        done(ended);
    };
}

// The same, later, as an answer would come: the caller may be in the middle
// of asking.
template <typename Reply>
void endLater(const QPointer<QObject>& context, std::function<void(const Reply&)> done,
              typename Reply::Outcome outcome)
{
    if (context)
        QMetaObject::invokeMethod(context, ending<Reply>(context, std::move(done), outcome),
                                  Qt::QueuedConnection);
}

// The map a status table's first line names (`map: NAME`).
QString mapOfStatusTable(const QString& text)
{
    const QString firstLine = text.section(u'\n', 0, 0);
    return firstLine.startsWith(u"map: ") ? firstLine.sliced(5).trimmed() : QString();
}

bool removesPlayer(PlayerAction action)
{
    return action == PlayerAction::Kick || action == PlayerAction::Ban ||
           action == PlayerAction::TempBan;
}

// A dropped player lingers in the table for a moment as a zombie row.
bool stillListed(const QList<PlayerRecord>& players, const PlayerRecord& player)
{
    return std::any_of(players.cbegin(), players.cend(), [&player](const PlayerRecord& row) {
        return row.clientNum == player.clientNum && row.name == player.name &&
               row.pingWord != u"ZMBI";
    });
}

// A player action that must not leave: a client number the table listed
// twice may be a forged row's, and a name the game would read otherwise than
// it stands could be another player's.
std::optional<Verdict::Outcome> whyNotSent(const GameProfile& profile, PlayerAction action,
                                           const PlayerRecord& player)
{
    if (player.listedTwice)
        return Verdict::Outcome::ListedTwice;
    const QStringView command = profile.playerCommands.at(static_cast<std::size_t>(action));
    if (command.contains(u"{name}") && !canQuoteName(player.name))
        return Verdict::Outcome::UnquotableName;
    return std::nullopt;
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
    , time(clock)
    , answers(clock, this)
{
    serverChannels.setClock(clock);
    connect(&serverChannels, &ServerChannels::statusReply, this, &ServerSession::onStatusReply);
    connect(&queue, &QueryEngine::strayPublicStatus, this, [this](const PublicStatus& status) {
        takePublicStatus(status);
        Q_EMIT publicStatusRead(status);
    });
    connect(&serverChannels, &ServerChannels::passwordEchoed, this, [this] {
        if (stopReason.isEmpty())
            halt(wrongPacketFormReason(serverName));
    });
}

ServerSession::~ServerSession()
{
    abandonLookup();
}

void ServerSession::setPacing(std::optional<int> burst, std::optional<int> intervalMs)
{
    burstSetting = burst;
    intervalSetting = intervalMs;
    applyPacing();
}

void ServerSession::applyPacing()
{
    pacer.setPacing(burstSetting.value_or(gameProfile->burst),
                    intervalSetting.value_or(gameProfile->intervalMs));
}

void ServerSession::setPassword(const QString& password)
{
    rconPassword = password;
    serverChannels.setPassword(password);
    applyMasks();
}

void ServerSession::setSavedPassword(const QString& password)
{
    savedPassword = password;
    applyMasks();
}

QStringList ServerSession::knownPasswords() const
{
    QStringList known;
    for (const QString& password : {rconPassword, savedPassword}) {
        if (!password.isEmpty() && !known.contains(password))
            known.append(password);
    }
    return known;
}

void ServerSession::applyMasks()
{
    serverChannels.setMaskedPasswords(knownPasswords());
    answers.setMaskedPasswords(knownPasswords());
}

void ServerSession::useProfile(const GameProfile& chosen)
{
    const bool changed = gameProfile != &chosen;
    gameProfile = &chosen;
    detection = Detection::Done;
    answers.setLayout(chosen.statusLayout);
    applyPacing();
    pacer.setPublicQueries(chosen.guardCountsPublicQueries ? SendPacer::PublicQueries::Counted
                                                           : SendPacer::PublicQueries::Free);
    if (changed)
        Q_EMIT profileChanged();
}

void ServerSession::whenKnown(std::function<void()> send, std::function<void()> cancel,
                              std::function<void()> giveUp)
{
    switch (detection) {
    case Detection::Done:
        send();
        break;
    case Detection::Asking:
        untilKnown.push_back({std::move(send), std::move(cancel), std::move(giveUp)});
        break;
    case Detection::Unanswered:
        // The server answered nothing, so a request in a guessed packet form
        // could only do harm; its first public answer tells the game.
        giveUp();
        break;
    }
}

bool ServerSession::mayTalk()
{
    if (stopReason.isEmpty()) {
        if (QString refusal = gameProfile->passwordRefusal(rconPassword); !refusal.isEmpty())
            halt(refusal);
    }
    return stopReason.isEmpty();
}

void ServerSession::halt(const QString& reason)
{
    stopReason = reason;
    pacer.clear();
    queue.cancelAll();
    answers.cancelAll();
    // The public status query is no request of the conversation.
    if (!publicStatusWaiters.empty())
        sendPublicStatus(Priority::User);
    Q_EMIT halted(reason);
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
    detection = Detection::Done;
    for (const Deferred& request : std::exchange(untilKnown, {}))
        request.cancel();
}

void ServerSession::open(const QString& host, const QString& port)
{
    close();
    stopReason.clear();
    serverName = host + u':' + port;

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
    connectedAddress = address;
    connectedPort = port;
    if (const GameProfile* named = profileNamed(profileSetting)) {
        useProfile(*named);
        Q_EMIT channelsOpened();
        return;
    }
    // Asked without a password: no packet form can make the server run it.
    // Its answer is taken by takePublicStatus() like any other.
    detection = Detection::Asking;
    pacer.setPublicQueries(SendPacer::PublicQueries::Unknown);
    requestPublicStatus(this, [this](const std::optional<PublicStatus>& answer) {
        if (!answer && detection == Detection::Asking)
            detectionUnanswered();
    });
}

void ServerSession::detectionUnanswered()
{
    // No game is chosen on silence: the server may be starting, or its guard
    // may have dropped the queries.
    detection = Detection::Unanswered;
    for (const Deferred& request : std::exchange(untilKnown, {}))
        request.giveUp();
    Q_EMIT channelsOpened();
}

void ServerSession::takePublicStatus(const PublicStatus& status)
{
    lastPublicStatus = status;
    noteMap(status.map());
    if (profileNamed(profileSetting) || !isOpen())
        return;
    const GameProfile& told = chooseProfile(profileSetting, status);
    switch (detection) {
    case Detection::Asking:
        useProfile(told);
        for (const Deferred& request : std::exchange(untilKnown, {}))
            request.send();
        Q_EMIT channelsOpened();
        break;
    case Detection::Unanswered:
        reopenAs(told);
        break;
    case Detection::Done:
        // Another game now answers on this port: a restart.
        if (detectProfile(status) && &told != gameProfile)
            reopenAs(told);
        break;
    }
}

void ServerSession::reopenAs(const GameProfile& told)
{
    // Nothing asked in the other packet form is answered in this one, and
    // fresh channels hear no late answer to it.
    pacer.clear();
    queue.cancelAll();
    answers.cancelAll();
    stopReason.clear();
    if (!serverChannels.open(connectedAddress, QString::number(connectedPort))) {
        Q_EMIT openFailed(OpenFailure::ConnectFailed);
        return;
    }
    useProfile(told);
    if (!publicStatusWaiters.empty())
        sendPublicStatus(Priority::User);
    Q_EMIT channelsOpened();
}

bool ServerSession::isOpen() const
{
    return serverChannels.isOpen(Channel::Query) && serverChannels.isOpen(Channel::Status);
}

QByteArray ServerSession::packet(QStringView command) const
{
    return Packets::build(rconPassword, command, gameProfile->packetHeader);
}

void ServerSession::query(QueryRequest request, QObject* context, QueryEngine::Completion done)
{
    queryWhenKnown([request = std::move(request)] { return request; }, context, std::move(done));
}

void ServerSession::queryCommand(QStringView command, RequestKind kind, const QString& variable,
                                 Priority priority, QObject* context, QueryEngine::Completion done)
{
    queryWhenKnown(
        [this, command = command.toString(), kind, variable, priority] {
            return QueryRequest{packet(command), kind, variable, priority};
        },
        context, std::move(done));
}

void ServerSession::queryWhenKnown(std::function<QueryRequest()> request, QObject* context,
                                   QueryEngine::Completion done)
{
    std::function<void()> cancel = ending<QueryReply>(context, done);
    std::function<void()> giveUp = [context = QPointer<QObject>(context), done] {
        endLater<QueryReply>(context, done, QueryReply::Outcome::Unanswered);
    };
    whenKnown(
        [this, request = std::move(request), context = QPointer<QObject>(context),
         done = std::move(done)] {
            if (!context)
                return;
            if (!mayTalk()) {
                endLater<QueryReply>(context, done, QueryReply::Outcome::Cancelled);
                return;
            }
            queue.query(request(), context, done);
        },
        std::move(cancel), std::move(giveUp));
}

void ServerSession::read(QStringView variable, QObject* context, ReadDone done)
{
    queryCommand(variable, RequestKind::Read, variable.toString(), Priority::User, context,
                 std::move(done));
}

void ServerSession::readMap(QObject* context, ReadDone done)
{
    queryCommand(u"status", RequestKind::Read, {}, Priority::User, context, std::move(done));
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
    queryCommand(
        command, RequestKind::Write, variable, Priority::User, context,
        [this, variable, value, attempt, context, done = std::move(done)](const QueryReply& reply) {
            if (!reply.answered())
                return done(Verdict::of(outcomeOf(reply.outcome), variable));
            Verdict verdict = verdictOf(reply.firstLine, variable, true);
            if (verdict.accepted() && (reply.inDoubt || attempt > 1))
                return confirmWrite(variable, value, attempt, context, done);
            verdict.pendingRestart = isLatchedNotice(reply.firstLine, variable);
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
            // Taken, for the next restart: writing it again changes nothing.
            if (latchedValueIn(reply.text) == value) {
                verdict.pendingRestart = true;
                return done(verdict);
            }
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
    queryCommand(command, RequestKind::Once, {}, priority, context, std::move(done));
}

void ServerSession::say(QStringView text, Priority priority)
{
    sendOnce(QString(u"say " % text), priority, this, [](const QueryReply&) {});
}

std::optional<QString> ServerSession::changeMap(QStringView map, QObject* context, VerdictDone done)
{
    if (std::optional<QString> refusal = nameRefusal(map))
        return refusal;
    reload(u"map \"" % map % u'"', context,
           [this, map = map.toString(), done = std::move(done)](const Verdict& verdict) {
               if (verdict.accepted())
                   noteMap(map);
               done(verdict);
           });
    return std::nullopt;
}

void ServerSession::restartMap(QObject* context, VerdictDone done)
{
    reload(gameProfile->mapRestart.toString(), context, std::move(done));
}

void ServerSession::reload(const QString& command, QObject* context, VerdictDone done)
{
    const QString word = command.section(u' ', 0, 0);
    queryCommand(command, RequestKind::Reload, {}, Priority::User, context,
                 [word, done = std::move(done)](const QueryReply& reply) {
                     if (!reply.answered())
                         return done(Verdict::of(outcomeOf(reply.outcome), word, false));
                     done(verdictOf(reply.firstLine, word, false));
                 });
}

void ServerSession::sendStatus(const QByteArray& bytes, Priority priority,
                               std::function<void()> whenLeft, SendPacer::Kind kind)
{
    pacer.enqueue(
        [this, bytes, whenLeft = std::move(whenLeft)] {
            serverChannels.send(Channel::Status, bytes);
            if (whenLeft)
                whenLeft();
            return true;
        },
        priority, kind);
}

void ServerSession::command(QStringView text)
{
    // Gathered whole, so a password split between two datagrams is masked
    // like any other; it then comes as one datagram.
    expectAnswer(text, Priority::User, StatusChannelAnswers::Shape::Any,
                 {AnswerWaitMs, AnswerQuietMs}, this, [this](const RconAnswer& answer) {
                     if (answer.outcome == RconAnswer::Outcome::Answered ||
                         answer.outcome == RconAnswer::Outcome::Refused)
                         Q_EMIT statusReply(AnswerHeaderText + answer.text);
                 });
}

void ServerSession::expectAnswer(QStringView command, Priority priority,
                                 StatusChannelAnswers::Shape shape, StatusChannelAnswers::Wait wait,
                                 QObject* context, AnswerDone done,
                                 std::optional<int> markerReserve)
{
    std::function<void()> cancel = ending<RconAnswer>(context, done);
    std::function<void()> giveUp = [context = QPointer<QObject>(context), done] {
        endLater<RconAnswer>(context, done, RconAnswer::Outcome::Unanswered);
    };
    whenKnown(
        [this, command = command.toString(), priority, shape, wait, markerReserve,
         context = QPointer<QObject>(context), done = std::move(done)] {
            if (!context)
                return;
            if (command.isEmpty() || !mayTalk()) {
                endLater<RconAnswer>(context, done, RconAnswer::Outcome::Cancelled);
                return;
            }
            // A public query to the guard: it takes a token where the game
            // counts those (the open-source engine), none where it does not.
            // It goes only with a token to spare for it, the command's and
            // the following requests' left over, so it never delays them.
            const bool marked =
                markerReserve && pacer.spares(SendPacer::Kind::PublicQuery, 1 + *markerReserve);
            if (!marked) {
                // From when the request leaves: what arrives before answers
                // earlier ones.
                sendStatus(packet(command), priority, [this, shape, wait, context, done] {
                    if (context)
                        answers.expect(shape, wait, context, done);
                });
                return;
            }
            const QString marker = u"ravlo"_s + QString::number(++lastMarker);
            sendStatus(packet(command), priority, [this, shape, marker, wait, context, done] {
                if (context)
                    answers.expectMarked(shape, marker, wait.firstMs, context, done);
            });
            sendStatus(
                publicInfoRequest(marker), priority, [this, marker] { answers.markerLeft(marker); },
                SendPacer::Kind::PublicQuery);
        },
        std::move(cancel), std::move(giveUp));
}

void ServerSession::requestMarkedAnswer(QStringView command, StatusChannelAnswers::Shape shape,
                                        int waitMs, int requestsToFollow, QObject* context,
                                        AnswerDone done)
{
    expectAnswer(command, Priority::User, shape, {waitMs, waitMs}, context, std::move(done),
                 requestsToFollow);
}

void ServerSession::requestAnswer(QStringView text, StatusChannelAnswers::Wait wait,
                                  QObject* context, AnswerDone done)
{
    expectAnswer(text, Priority::User, StatusChannelAnswers::Shape::Any, wait, context,
                 std::move(done));
}

void ServerSession::requestStatus(Priority priority, QObject* context, AnswerDone done)
{
    expectAnswer(u"status", priority, StatusChannelAnswers::Shape::Status,
                 {AnswerWaitMs, AnswerQuietMs}, context,
                 [this, done = std::move(done)](const RconAnswer& answer) {
                     if (answer.answered()) {
                         noteMap(mapOfStatusTable(answer.text));
                         Q_EMIT statusTableRead(answer.players);
                     }
                     done(answer);
                 });
}

void ServerSession::noteMap(const QString& map)
{
    if (!map.isEmpty())
        mapName = map;
    Q_EMIT reportedChanged();
}

void ServerSession::runCommand(QStringView command, QObject* context, ActionDone done,
                               Priority priority)
{
    const QString word = command.toString().section(u' ', 0, 0);
    expectAnswer(command, priority, StatusChannelAnswers::Shape::Any, {AnswerWaitMs, AnswerQuietMs},
                 context, [word, done = std::move(done)](const RconAnswer& answer) {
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

void ServerSession::playerAction(PlayerAction action, const PlayerRecord& player, QObject* context,
                                 ActionDone done, Priority priority)
{
    const bool removal = removesPlayer(action);
    const bool kickAfter = action == PlayerAction::Ban && gameProfile->banKeepsPlayer;
    ActionDone told = [this, action, player, done = std::move(done)](const Verdict& verdict,
                                                                     const QString& answerText) {
        Q_EMIT playerActionAnswered(action, player, verdict);
        done(verdict, answerText);
    };
    if (const std::optional<Verdict::Outcome> unsent = whyNotSent(*gameProfile, action, player)) {
        const QString word = playerActionCommand(*gameProfile, action, player).section(u' ', 0, 0);
        // Later, as an answer would come: the caller may be in the middle of
        // asking.
        QMetaObject::invokeMethod(
            context,
            [context = QPointer<QObject>(context), done = told,
             verdict = Verdict::of(*unsent, word, false)] {
                if (context)
                    done(verdict, {});
            },
            Qt::QueuedConnection);
        return;
    }
    runCommand(
        playerActionCommand(*gameProfile, action, player), context,
        [this, removal, kickAfter, player, priority, context,
         done = std::move(told)](Verdict verdict, const QString& answer) {
            if (verdict.accepted() && namesNoPlayer(answer.trimmed()))
                verdict.outcome = Verdict::Outcome::NoPlayer;
            if (kickAfter && verdict.accepted())
                return kickBanned(player, verdict, answer, priority, context, done);
            if (removal && verdict.accepted() && answer.trimmed().isEmpty())
                return confirmRemoval(player, verdict.word, priority, context, done);
            done(verdict, answer);
        },
        priority);
}

void ServerSession::kickBanned(const PlayerRecord& player, const Verdict& ban,
                               const QString& banText, Priority priority, QObject* context,
                               ActionDone done)
{
    playerAction(
        PlayerAction::Kick, player, context,
        [ban, banText, done = std::move(done)](const Verdict& kick, const QString& kickText) {
            // The ban holds whatever became of the kick; a player who left
            // meanwhile is out as well.
            QString text = banText + kickText;
            if (!kick.accepted() && kick.outcome != Verdict::Outcome::NoPlayer)
                text += kick.reason() + u'\n';
            done(ban, text);
        },
        priority);
}

void ServerSession::confirmRemoval(const PlayerRecord& player, const QString& word,
                                   Priority priority, QObject* context, ActionDone done)
{
    requestStatus(priority, context,
                  [player, word, done = std::move(done)](const RconAnswer& table) {
                      Verdict verdict = Verdict::of(Verdict::Outcome::Unanswered, word, false);
                      verdict.confirmed = true;
                      verdict.refusal = table.refusal;
                      if (table.outcome == RconAnswer::Outcome::Cancelled)
                          verdict.outcome = Verdict::Outcome::Cancelled;
                      else if (table.outcome == RconAnswer::Outcome::Refused)
                          verdict.outcome = Verdict::Outcome::Refused;
                      else if (table.answered() && !stillListed(table.players, player))
                          verdict.outcome = Verdict::Outcome::Accepted;
                      done(verdict, {});
                  });
}

void ServerSession::onStatusReply(const QString& datagram)
{
    if (!answers.take(datagram))
        Q_EMIT statusReply(maskPasswords(datagram, knownPasswords(), gameProfile->statusLayout));
}

void ServerSession::requestPublicStatus(QObject* context, PublicStatusDone done,
                                        SendPacer::Priority priority)
{
    publicStatusWaiters.push_back({context, std::move(done)});
    if (publicStatusWaiters.size() > 1)
        return;
    sendPublicStatus(priority);
}

void ServerSession::sendPublicStatus(Priority priority)
{
    // Straight into the queue: it carries no password, so it goes out while
    // the game is being told and after the session stopped talking.
    queue.query({PublicStatusRequest, RequestKind::Public, {}, priority}, this,
                [this](const QueryReply& reply) { answerPublicStatus(reply); });
}

void ServerSession::pacePublicQuery(SendPacer::Send send)
{
    pacer.enqueue(std::move(send), Priority::Background, SendPacer::Kind::PublicQuery);
}

void ServerSession::answerPublicStatus(const QueryReply& reply)
{
    if (reply.outcome == QueryReply::Outcome::Cancelled)
        return;
    // A callback may ask again: that is a new query.
    const std::vector<PublicStatusWaiter> answered = std::exchange(publicStatusWaiters, {});
    // The game it tells is the session's before anyone hears of it.
    if (reply.publicStatus) {
        publicRoundTripMs = reply.roundTripMs;
        takePublicStatus(*reply.publicStatus);
        Q_EMIT publicStatusRead(*reply.publicStatus);
    }
    for (const PublicStatusWaiter& waiter : answered) {
        if (waiter.context && waiter.done)
            waiter.done(reply.publicStatus);
    }
}
