// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fleet/server_state.h"
#include "link/clock.h"
#include "link/player_action.h"
#include "link/verdict.h"
#include "settings/saved_server.h"

#include <QObject>
#include <QString>
#include <QTime>

#include <functional>

class PublicStatusQuestion;
class PublicQuerySocket;
class ServerHeartbeat;
class ServerSession;
class ServerWatch;
class SettingsDocument;

// One server, for the whole run: its session and channels, its password
// (only ever its own address's), its game profile and pacing, its public
// status question and whether it answers, its watch and what it last
// reported. Its channels are open only while it talks remote console; its
// public status is asked through the fleet's shared socket. The windows show one link at a time
// and send the user's requests to it; the link goes on without them.
class ServerLink : public QObject {
    Q_OBJECT

public:
    // server gives where it is, how to talk to it and how fast: a saved
    // server's own, or what the settings file says for a typed address.
    // current: the windows show it from the start. port: as typed, for an
    // address typed into the bar; the server's own otherwise.
    // Its session and its public question wait on clock; the question goes
    // out through publicSocket.
    ServerLink(const SavedServer& server, SettingsDocument& settings,
               PublicQuerySocket& publicSocket, bool current, const QString& port = {},
               const Clock& clock = Clock::system(), QObject* parent = nullptr);
    ~ServerLink() override;

    // HOST:PORT, as given, for showing.
    QString address() const { return where.host + u':' + portText; }
    // The key of its password and watch settings.
    ServerAddress serverAddress() const { return where.address(); }
    // The saved server's name; empty for a typed address.
    const QString& name() const { return where.name; }
    // Saved under another name, or an address typed into the bar saved.
    void setName(const QString& name) { where.name = name; }
    // The game profile it is saved with (a name or AutomaticProfile).
    const QString& profileSetting() const { return where.profile; }
    // The server is this one: host without regard to case, and port (a
    // port that is none as typed).
    bool isAt(const QString& host, const QString& port) const;

    ServerSession& session() { return *conversation; }
    const ServerSession& session() const { return *conversation; }
    ServerWatch& watch() { return *serverWatch; }
    const ServerWatch& watch() const { return *serverWatch; }
    ServerHeartbeat& heartbeat() { return *beat; }
    const ServerHeartbeat& heartbeat() const { return *beat; }
    ServerState& state() { return *reported; }
    const ServerState& state() const { return *reported; }

    // The windows now show this link, or another one.
    void setCurrent(bool current);

    // Asks the credential store for this server's own password, once; ready
    // runs when it is known (at once after the first time), the password
    // typed meanwhile winning over the stored one.
    void fetchPassword(QObject* context, std::function<void()> ready);
    // The password requests go out with; see ServerSession::setPassword.
    void setPassword(const QString& password);
    const QString& password() const;
    // Saves the password requests go out with as this server's: only a
    // password the server accepted belongs here.
    void keepAcceptedPassword();
    // Why the store did not keep the last accepted password; empty once it did.
    const QString& storeRefusal() const { return refusal; }

    // The one way to act on a player, whoever asks; see actOnPlayer().
    void playerAction(PlayerAction action, const PlayerRecord& player, QObject* context,
                      std::function<void(const Verdict&, const QString& answerText)> done,
                      bool background = false);
    // A status table the link's session read: the state's players now.
    void takePlayers(const QList<PlayerRecord>& players);

    // Asks the server for its public status, once its password is known (it
    // is masked in the answer), unless a question is on its way already:
    // through the shared socket, or by joining its session's own question.
    // The answer or the miss counts for heartbeat().
    void askPublicStatus();

    // (Re)opens both channels with the server's own profile and pacing.
    void open();
    // Opens the channels again for a server whose state is known, keeping
    // that state: as the game it was found to be, so nothing is asked for it.
    void resume();
    // Closes the channels while neither the windows nor the watch need them;
    // what the server reported is kept.
    void closeWhenIdle();
    // The channels are open or being opened.
    bool isTalking() const;

Q_SIGNALS:
    // A status table of the server was read, by whichever request.
    void playersRead(const QList<PlayerRecord>& players, const QDateTime& readAt);
    // The store refused the accepted password; see storeRefusal().
    void passwordStoreRefused(const QString& reason);
    // A public status answer, whoever asked; state() holds it already.
    void publicStatusHeard(const PublicStatus& answer);
    // A public question was answered or missed: heartbeat() counted it.
    void publicStatusCounted();

private:
    void heardPublicStatus(const PublicStatus& answer, qint64 roundTripMs);
    void missedPublicStatus(QTime askedAt);

    SavedServer where;
    QString portText;
    SettingsDocument& settings;
    ServerSession* conversation;
    ServerState* reported;
    ServerWatch* serverWatch;
    ServerHeartbeat* beat;
    PublicStatusQuestion* question;
    bool passwordFetched = false;
    // The password the store holds for this server, as far as known.
    QString storedPassword;
    QString refusal;
    bool current;
};
