// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/channels.h"
#include "link/game_profile.h"
#include "link/player_action.h"
#include "link/public_status.h"
#include "link/query_engine.h"
#include "link/rcon_answer.h"
#include "link/send_pacer.h"
#include "link/status_channel_answers.h"
#include "link/verdict.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QHostInfo;

// Why the channels could not be opened.
enum class OpenFailure { PortInvalid, HostEmpty, HostNotFound, NoIPv4Address, ConnectFailed };

// One game server as the program sees it: both channels, the pacer every
// datagram to the server leaves through, the query channel's request queue,
// the password, the game it is spoken to as and what is known about the
// connection. It builds every request; the windows share it by reference and
// only say what to ask. No remote-console request leaves before the game is
// known, nor after the server has echoed the password (see haltReason()):
// those end at once, cancelled.
class ServerSession : public QObject {
    Q_OBJECT

public:
    using Channel = ServerChannels::Channel;
    using Priority = SendPacer::Priority;
    using ReadDone = std::function<void(const QueryReply&)>;
    using VerdictDone = std::function<void(const Verdict&)>;
    using ActionDone = std::function<void(const Verdict&, const QString& answerText)>;
    using AnswerDone = StatusChannelAnswers::Done;
    using PublicStatusDone = std::function<void(const std::optional<PublicStatus>& answer)>;

    // A status-channel answer has ended once no datagram has come for it
    // this long; the server sends the datagrams of one answer back to back.
    static constexpr int AnswerQuietMs = 250;
    // A status-channel request is sent once, so it waits for its answer as
    // long as a query tries before it gives up: a slow server's answer is
    // still its own.
    static constexpr int AnswerWaitMs = QueryEngine::TimeoutMs * QueryEngine::MaxSends;

    explicit ServerSession(QObject* parent = nullptr, const Clock& clock = Clock::system());

    // The time the session and the services beside it (heartbeat, watch)
    // wait on.
    const Clock& clock() const { return time; }
    ~ServerSession() override;

    // Takes effect from the next datagram on; see SendPacer. A part left out
    // is the game profile's pace.
    void setPacing(std::optional<int> burst, std::optional<int> intervalMs);

    // A profile's name, or AutomaticProfile: the public status query tells
    // the game before the first remote-console request. Without an answer no
    // game is chosen: remote-console requests end unanswered, unsent, until
    // a public answer (the heartbeat's, a late one) tells it; a public answer
    // naming another game than the one in use (a restart) tells it again.
    // Either re-opens the channels in that game's form. Takes effect at the
    // next open(); until set, the first game without asking.
    void setProfileSetting(const QString& setting) { profileSetting = setting; }
    // The game the server is spoken to as.
    const GameProfile& profile() const { return *gameProfile; }
    // The game is known: named, or told by a public answer.
    bool profileKnown() const { return detection == Detection::Done; }
    // From when the latest public status query left to its answer, the
    // program's own queue left out; -1 before the first answer.
    qint64 publicStatusRoundTripMs() const { return publicRoundTripMs; }
    // The latest answer to the public status query, none before the first.
    const std::optional<PublicStatus>& publicStatusAnswer() const { return lastPublicStatus; }

    // Why no remote-console request leaves until the next open(): the server
    // took the request in another packet form and echoed the password, or
    // the game cannot carry the password. Empty while requests leave.
    const QString& haltReason() const { return stopReason; }

    // Goes into every request built from now on; answers come with it
    // masked.
    void setPassword(const QString& password);
    // The password saved for the server, when another one may be in use:
    // answers come with it masked too.
    void setSavedPassword(const QString& password);
    // Every password known for the server, none empty: what answers come
    // with masked.
    QStringList knownPasswords() const;
    // The password requests go out with: for saving the one the server
    // accepted and keeping it out of a command history; never shown.
    const QString& password() const { return rconPassword; }

    // Closes both channels (query channel first), drops every datagram still
    // waiting for its turn, cancels every request and abandons a host lookup
    // still running.
    void close();

    // close(), then resolves host without blocking and connects both
    // channels to its IPv4 address: channelsOpened() (once the game is known
    // or the query telling it went unanswered)
    // or openFailed() follows, at once for a dotted address or a bad port and
    // a named profile.
    void open(const QString& host, const QString& port);

    // HOST:PORT as the last open() was given them.
    const QString& openedAs() const { return serverName; }

    // While a host name is being looked up.
    bool isOpening() const { return lookupId != NoLookup; }

    // Both channels are connected now.
    bool isOpen() const;

    // Query channel: reads a variable, re-sent while unanswered; done gets
    // the answer naming it, a refusal, or the server's unknown-command line.
    void read(QStringView variable, QObject* context, ReadDone done);
    // Query channel: the first line of the status table (`map: NAME`).
    void readMap(QObject* context, ReadDone done);

    // Query channel: sets a variable and checks that the server took it. An
    // empty answer that might be a late one to an earlier request is
    // confirmed by reading the variable back, and written once more when the
    // server reports another value. A value the server latches for its next
    // restart is accepted, pending that restart. done gets the verdict.
    void write(QStringView variable, QStringView value, QObject* context, VerdictDone done);

    // Query channel, sent once: chat (sent as typed) and a command of a
    // background service.
    void say(QStringView text, Priority priority = Priority::User);
    // Query channel, sent once: a map change and the game's map restart.
    // done gets the verdict: declined in the server's own words (a map it
    // does not have), refused, or unanswered. A map change is refused with
    // the reason, and nothing sent, when the name cannot be quoted (see
    // NameRefusal).
    std::optional<QString> changeMap(QStringView map, QObject* context, VerdictDone done);
    void restartMap(QObject* context, VerdictDone done);
    void sendOnce(QStringView command, Priority priority, QObject* context,
                  std::function<void(const QueryReply&)> done);

    // Status channel: a free command as typed. Its whole answer, once
    // complete, comes as one statusReply() with one header line, as if
    // one datagram, the passwords masked; nothing when none came.
    void command(QStringView text);

    // Status channel: the whole answer to a command, gathered until quiet
    // for wait.quietMs (see StatusChannelAnswers).
    void requestAnswer(QStringView command, StatusChannelAnswers::Wait wait, QObject* context,
                       AnswerDone done);

    // Status channel: the whole status table, its rows read into players.
    void requestStatus(Priority priority, QObject* context, AnswerDone done);

    // Status channel: a command and, right behind it, a marker, a public
    // info query naming itself. The command's answer is what comes before
    // the marker's answer (see StatusChannelAnswers::expectMarked), so an
    // answer that comes late never goes to a later command. The marker goes
    // only where the pacer spares it a token beside the command's and those
    // of the requestsToFollow the caller sends next (a guard that counts
    // public queries, its bucket low): without it the answer ends after
    // waitMs of quiet, as it did before markers, so a guarded server is no
    // slower for them. A Status shape is read into players.
    void requestMarkedAnswer(QStringView command, StatusChannelAnswers::Shape shape, int waitMs,
                             int requestsToFollow, QObject* context, AnswerDone done);

    // Status channel: a command the program builds, its whole answer
    // gathered; done gets the verdict of the answer's first line (refused,
    // unknown, declined in the server's words, or accepted), or unanswered,
    // and the answer's text. An empty command is cancelled unsent.
    void runCommand(QStringView command, QObject* context, ActionDone done,
                    Priority priority = Priority::User);

    // Status channel: the game's command for an action on the player of a
    // table row (see playerActionCommand); one the game lacks is cancelled
    // unsent. An empty answer to a removal names nobody and may be a typed
    // command's, come late: the removal is accepted once the status table no
    // longer lists the player. A ban that keeps the player in the game
    // (GameProfile::banKeepsPlayer) is followed by a kick. done gets the
    // verdict and the answer's text.
    void playerAction(PlayerAction action, const PlayerRecord& player, QObject* context,
                      ActionDone done, Priority priority = Priority::User);

    // Queues a request built elsewhere on the query channel; see QueryEngine.
    void query(QueryRequest request, QObject* context, QueryEngine::Completion done);

    // Query channel: the public status query, no password needed, paced
    // and sent again like a read. done runs once, with the answer or with
    // none once unanswered, unless context is gone by then or the session
    // is closed first. Requests made while one waits share its answer.
    void requestPublicStatus(QObject* context, PublicStatusDone done,
                             SendPacer::Priority priority = SendPacer::Priority::User);

    // A public status question is on its way on the query channel.
    bool isAskingPublicStatus() const { return !publicStatusWaiters.empty(); }
    // A public answer the server gave to a question asked elsewhere: it may
    // tell the game, as any public answer does.
    void notePublicStatus(const PublicStatus& status) { takePublicStatus(status); }
    // A public question asked elsewhere leaves when the pacer lets it, as
    // this session's own do, behind the user's requests: on a guard that
    // counts public questions it spends a token of the same bucket.
    void pacePublicQuery(SendPacer::Send send);

    // The server's map as it last told it: the read-back's status query
    // (empty for a refused password), any status table, a public answer, an
    // accepted map change.
    QString currentMap() const { return mapName; }
    void setCurrentMap(const QString& map) { mapName = map; }

    ServerChannels& channels() { return serverChannels; }
    const ServerChannels& channels() const { return serverChannels; }

Q_SIGNALS:
    // Again whenever a public answer re-opened them in the game it tells.
    void channelsOpened();
    // See haltReason().
    void halted(const QString& reason);
    // profile() is another game now; it comes before channelsOpened().
    void profileChanged();
    // The server told of itself again: publicStatusAnswer() holds a newer
    // answer, or currentMap() another map.
    void reportedChanged();
    void openFailed(OpenFailure reason);
    // Every datagram of the status channel that no request takes, decoded as
    // Latin-1.
    void statusReply(const QString& datagram);
    // A status table the server sent, whoever asked for it.
    void statusTableRead(const QList<PlayerRecord>& players);
    // An answer to this session's public status query, asked for or late.
    void publicStatusRead(const PublicStatus& answer);
    // A player action's verdict, as its caller gets it.
    void playerActionAnswered(PlayerAction action, const PlayerRecord& player,
                              const Verdict& verdict);

private:
    static constexpr int NoLookup = -1;

    QByteArray packet(QStringView command) const;
    // A request made while the game is being told waits until it is known.
    // Until then, or given up at once while the server answers no public
    // query.
    void whenKnown(std::function<void()> send, std::function<void()> cancel,
                   std::function<void()> giveUp);
    bool mayTalk();
    void queryWhenKnown(std::function<QueryRequest()> request, QObject* context,
                        QueryEngine::Completion done);
    void halt(const QString& reason);
    void useProfile(const GameProfile& chosen);
    void applyPacing();
    void queryCommand(QStringView command, RequestKind kind, const QString& variable,
                      Priority priority, QObject* context, QueryEngine::Completion done);
    void abandonLookup();
    void onHostFound(const QHostInfo& info, quint16 port);
    void connectTo(const QString& address, quint16 port);
    void detectionUnanswered();
    // Any public answer, asked for or late: it may tell the game.
    void takePublicStatus(const PublicStatus& status);
    // Fresh channels to the same server, spoken to as told.
    void reopenAs(const GameProfile& told);
    void onStatusReply(const QString& datagram);
    // A map the server reported, from any answer; empty says nothing.
    void noteMap(const QString& map);
    void sendStatus(const QByteArray& packet, Priority priority,
                    std::function<void()> whenLeft = {},
                    SendPacer::Kind kind = SendPacer::Kind::Request);
    void applyMasks();
    // markerReserve: a marker is wanted, where a token is left for it beside
    // that many.
    void expectAnswer(QStringView command, Priority priority, StatusChannelAnswers::Shape shape,
                      StatusChannelAnswers::Wait wait, QObject* context, AnswerDone done,
                      std::optional<int> markerReserve = std::nullopt);
    void reload(const QString& command, QObject* context, VerdictDone done);
    void writeChecked(const QString& variable, const QString& value, int attempt, QObject* context,
                      VerdictDone done);
    void confirmWrite(const QString& variable, const QString& value, int attempt, QObject* context,
                      VerdictDone done);
    void kickBanned(const PlayerRecord& player, const Verdict& ban, const QString& banText,
                    Priority priority, QObject* context, ActionDone done);
    void confirmRemoval(const PlayerRecord& player, const QString& word, Priority priority,
                        QObject* context, ActionDone done);
    void sendPublicStatus(Priority priority);
    void answerPublicStatus(const QueryReply& reply);

    struct PublicStatusWaiter {
        QPointer<QObject> context;
        PublicStatusDone done;
    };

    ServerChannels serverChannels;
    SendPacer pacer;
    QueryEngine queue;
    std::vector<PublicStatusWaiter> publicStatusWaiters;
    const Clock& time;
    StatusChannelAnswers answers;
    QString rconPassword;
    QString savedPassword;
    qint64 publicRoundTripMs = -1;
    quint64 lastMarker = 0;
    QString profileSetting = firstGameProfile().name.toString();
    const GameProfile* gameProfile = &firstGameProfile();
    std::optional<int> burstSetting;
    std::optional<int> intervalSetting;
    std::optional<PublicStatus> lastPublicStatus;
    // HOST:PORT as open() was given them.
    QString serverName;
    // The address and port the channels were opened to.
    QString connectedAddress;
    quint16 connectedPort = 0;
    // Whether the public status query has told the game (Automatic only).
    enum class Detection { Done, Asking, Unanswered };
    Detection detection = Detection::Done;
    struct Deferred {
        std::function<void()> send;
        std::function<void()> cancel;
        std::function<void()> giveUp;
    };
    std::vector<Deferred> untilKnown;
    QString stopReason;
    int lookupId = NoLookup;
    QString mapName;
};
