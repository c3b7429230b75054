// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_place.h"
#include "history/history_records.h"
#include "history/watched_names.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class HistoryWorker;
class QThread;
class QTimer;
struct PlayerRecord;
struct PublicStatus;

// The player history as the program uses it: who was seen on which server
// under which names, when they were online, and what was done to them. Every
// job runs on a thread of its own with its own connection, in the order it
// was given, so recording never holds up the windows; answers come back on
// this object's thread. A history that cannot be used never stops anything:
// unavailable() says so once and every later job is dropped. It also keeps
// the names the admin watches for, and tells when one comes onto a server.
class PlayerHistory : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<qint64()>;
    template <typename Answer>
    using Done = std::function<void(const Answer&)>;

    static constexpr int DefaultRetentionDays = 365;

    explicit PlayerHistory(QObject* parent = nullptr);
    // Finishes every job given so far, then closes the connection.
    ~PlayerHistory() override;

    // Seconds since the epoch; the system's wall clock unless a test sets
    // its own.
    void setWallClock(Clock clock) { wallClock = std::move(clock); }
    qint64 now() const { return wallClock(); }

    // Sightings older than this many days are pruned at open() and once a day.
    void setRetentionDays(int days);
    // Without addresses, players are told apart by name and guid only.
    void setKeepAddresses(bool keep) { keepAddresses = keep; }
    bool keepsAddresses() const { return keepAddresses; }

    // Opens the history there; ready() or unavailable() follows.
    void open(const HistoryPlace& place);
    bool isReady() const { return state == State::Ready; }
    // Why the history is not used; empty while it is or is opening.
    QString failure() const { return failureMessage; }

    // A status table server answered, or its public status answer.
    void recordTable(const QString& server, const QList<PlayerRecord>& players);
    void recordPublicStatus(const QString& server, const PublicStatus& answer);
    void recordPenalty(PenaltyRecord penalty);

    // See HistorySearch; none when the history is not used. done runs
    // unless context is gone by then.
    void search(const QString& text, QObject* context,
                Done<std::optional<QList<HistoryMatch>>> done);
    void details(qint64 identity, QObject* context, Done<std::optional<PlayerDetails>> done);
    void forget(qint64 identity, QObject* context, const Done<bool>& done);
    void pruneNow();

    // The names watched for, as marked; none before ready().
    QStringList watchedNames() const { return watched.names(); }
    bool isWatched(QStringView sentName) const { return watched.contains(sentName); }
    // Marks a name (colour codes and case do not matter) to be told of
    // whenever it comes onto any server, or no longer; kept in the history.
    // Only while it is ready.
    void setWatched(const QString& sentName, bool on);
    // The history is not used for the rest of the run, for reason.
    void turnOff(const QString& reason);

Q_SIGNALS:
    void ready();
    // Once: the history is not kept for the rest of the run, and why.
    void unavailable(const QString& message);
    // A damaged file was kept aside and a fresh one started.
    void setAside(const QString& message);
    // A job that writes has finished.
    void recorded();
    // A name was marked or unmarked, or the marks were read at the opening.
    void watchedNamesChanged();
    // A watched name is in server's table (its address key) and was not in
    // the one before; name is as the game shows it, without colour codes.
    void watchedNameJoined(const QString& server, const QString& name);

private:
    enum class State { Closed, Opening, Ready, Off };

    // Runs job on the history's thread; then hands its result to done here.
    template <typename Result>
    void runThere(std::function<Result(HistoryWorker&)> job, QObject* context,
                  std::function<void(const Result&)> done);
    void write(std::function<bool(HistoryWorker&)> job);
    void afterJob(const QString& failure);
    void tellArrivals(const QString& server, const QStringList& sentNames);

    QThread* thread;
    HistoryWorker* worker;
    QTimer* dailyPrune;
    Clock wallClock;
    HistoryPlace where;
    State state = State::Closed;
    QString failureMessage;
    int retentionDays = DefaultRetentionDays;
    bool keepAddresses = true;
    WatchedNames watched;
};
