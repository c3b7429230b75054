// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/server_address.h"
#include "watch/message_settings.h"
#include "watch/ping_watch_schedule.h"
#include "watch/ping_watch_settings.h"
#include "watch/watch_settings_place.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

class MessageSchedule;
class ServerSession;
class SettingsDocument;
struct Verdict;

// One server's watch: the scheduled messages and the ping watch, running
// beside its session for the whole run, whichever server the windows show.
// It starts from the settings document with whatever was left on for the
// server; its windows only show and edit it. Each change takes effect at
// once and is saved once the edits pause, in the server's own section when
// it is a saved one, and for the current server. The phrase file is one for
// every server.
class ServerWatch : public QObject {
    Q_OBJECT

public:
    // The watch of the settings file's current server.
    ServerWatch(ServerSession& session, SettingsDocument& settings, QObject* parent = nullptr);
    // The watch of the server at address: a saved server's own settings,
    // or those last used with the watch off. The current server's are also
    // kept where older copies read them.
    // saved: where the saved server there keeps its own, if it is one; none
    // looks it up.
    ServerWatch(ServerSession& session, SettingsDocument& settings, const ServerAddress& address,
                bool current, std::optional<WatchSettingsPlace> saved = std::nullopt,
                QObject* parent = nullptr);
    ~ServerWatch() override;

    // How long a second of the settings lasts; tests shorten it.
    void setSecondLength(std::chrono::milliseconds length);

    MessageSettings messageSettings() const { return messages; }
    // Every line of the phrase file, those that are never said included.
    QStringList phrases() const { return lines; }
    // The phrase file is larger than the watch reads, so its lines are
    // never written back.
    bool phrasesReadOnly() const { return phraseFileTooLarge; }
    PingWatchSettings pingWatchSettings() const { return pingWatch; }

    void setMessageSettings(const MessageSettings& settings);
    // False when the phrase file could not be written; the new lines are
    // said all the same. False without a change while phrasesReadOnly().
    bool setPhrases(const QStringList& phrases);
    void setPingWatchSettings(const PingWatchSettings& settings);
    // Another server's watch wrote the phrase file: its lines are said here
    // too from now on.
    void takePhrases(const QStringList& phrases);

    // The windows now show this server, or another one. Its watch runs on
    // either way; as the current server its settings are written where
    // older copies read them too, and once left, its saved section keeps
    // them, even those set before it was saved.
    void setCurrent(bool current);
    bool isCurrent() const { return current; }

    // Every removal of the ping watch goes this way.
    void setPlayerRemover(PingWatchSchedule::Remover remover);

    bool messagesRunning() const;
    bool pingWatchRunning() const;

Q_SIGNALS:
    // The messages or the ping watch started or stopped.
    void runningChanged();
    // A removal was accepted, for the action log.
    void playerKicked(const QString& name);
    // How the server took the ping watch's removal; reason says why it was
    // sent.
    void pingKickAnswered(const QString& name, const QString& reason, const Verdict& verdict);
    // A check of the ping watch read the status table.
    void playersRead(const QList<PlayerRecord>& players);
    // setPhrases() changed the lines, which are every server's.
    void phrasesChanged(const QStringList& phrases);
    // What the watch has said, for the action log.
    void lineSaid(const QString& line);
    void playerWarned(const QString& name);
    // Why the ping watch leaves a player alone, for the action log.
    void playerHeld(const QString& why);

private:
    // Each restarts only its own schedule, telling when what runs changed.
    void applyMessages();
    void applyPingWatch();
    // A change of the settings goes to the saved server's section, and to
    // the current server's sections while it is current, soon after the
    // edits pause (SettingsDocument::setValuesSoon): a word typed is one
    // write, and a change is written only what it changed.
    void keep(const QList<SettingsDocument::Entry>& entries) const;

    SettingsDocument& settings;
    ServerAddress address;
    bool current;
    MessageSettings messages;
    QStringList lines;
    bool phraseFileTooLarge;
    PingWatchSettings pingWatch;
    MessageSchedule* messageSchedule;
    PingWatchSchedule* pingWatchSchedule;
};
