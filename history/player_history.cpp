// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/player_history.h"

#include "history/history_text.h"
#include "history/history_worker.h"
#include "link/public_status.h"
#include "link/status_reader.h"

#include <QDateTime>
#include <QThread>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 SecondsPerDay = qint64{24} * 60 * 60;
constexpr int PruneIntervalMs = 24 * 60 * 60 * 1000;

QString failureOf(HistoryWorker& worker)
{
    HistoryStore* store = worker.store();
    return store && !store->isReady() ? store->failure() : QString();
}

} // namespace

PlayerHistory::PlayerHistory(QObject* parent)
    : QObject(parent)
    , thread(new QThread(this))
    , worker(new HistoryWorker)
    , dailyPrune(new QTimer(this))
    , wallClock([] { return QDateTime::currentSecsSinceEpoch(); })
{
    thread->setObjectName(u"PlayerHistory"_s);
    worker->moveToThread(thread);
    dailyPrune->setInterval(PruneIntervalMs);
    connect(dailyPrune, &QTimer::timeout, this, &PlayerHistory::pruneNow);
    thread->start(QThread::LowPriority);
}

PlayerHistory::~PlayerHistory()
{
    // Behind every job given so far: the connection closes on its own thread.
    QMetaObject::invokeMethod(
        worker,
        [worker = worker] {
            delete worker;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    thread->wait();
}

void PlayerHistory::setRetentionDays(int days)
{
    retentionDays = std::max(1, days);
}

template <typename Result>
void PlayerHistory::runThere(std::function<Result(HistoryWorker&)> job, QObject* context,
                             std::function<void(const Result&)> done)
{
    QMetaObject::invokeMethod(
        worker,
        [this, job = std::move(job), context = QPointer<QObject>(context), done = std::move(done)] {
            Result result = job(*worker);
            const QString failure = failureOf(*worker);
            QMetaObject::invokeMethod(
                this,
                [this, result = std::move(result), failure, context, done] {
                    afterJob(failure);
                    if (context && done)
                        done(result);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void PlayerHistory::open(const HistoryPlace& place)
{
    where = place;
    state = State::Opening;
    // The watched names come with the opening, before any later job can
    // change them.
    struct Opened {
        QString asideName;
        QStringList watchedNames;
    };
    runThere<Opened>(
        [place](HistoryWorker& there) {
            there.open(place);
            return Opened{there.store()->setAside(),
                          there.search()->watchedNames().value_or(QStringList())};
        },
        this,
        [this](const Opened& opened) {
            if (state != State::Opening)
                return;
            state = State::Ready;
            if (!opened.asideName.isEmpty())
                Q_EMIT setAside(tr("The player history was damaged: it is kept as %1 and a new "
                                   "one was started.")
                                    .arg(opened.asideName));
            watched.setAll(opened.watchedNames);
            Q_EMIT watchedNamesChanged();
            Q_EMIT ready();
            pruneNow();
            dailyPrune->start();
        });
}

void PlayerHistory::afterJob(const QString& failure)
{
    if (!failure.isEmpty())
        turnOff(failure);
}

void PlayerHistory::turnOff(const QString& reason)
{
    if (state == State::Off)
        return;
    state = State::Off;
    dailyPrune->stop();
    const QString place = where.name().isEmpty() ? QString() : where.name() + u": "_s;
    failureMessage =
        tr("Player history off (%1%2); everything else works as before.").arg(place, reason);
    Q_EMIT unavailable(failureMessage);
}

void PlayerHistory::write(std::function<bool(HistoryWorker&)> job)
{
    if (state == State::Off || state == State::Closed)
        return;
    runThere<bool>(std::move(job), this, [this](bool) { Q_EMIT recorded(); });
}

void PlayerHistory::tellArrivals(const QString& server, const QStringList& sentNames)
{
    for (const QString& name : watched.arrivals(server, sentNames))
        Q_EMIT watchedNameJoined(server, name);
}

void PlayerHistory::recordTable(const QString& server, const QList<PlayerRecord>& players)
{
    QStringList listed;
    for (const PlayerRecord& player : players) {
        // A zombie row is a player already gone, whom the public answer
        // no longer lists.
        if (player.pingWord != u"ZMBI")
            listed.append(player.sentName);
    }
    tellArrivals(server, listed);
    write([server, sightings = sightingsOf(players, keepAddresses),
           at = now()](HistoryWorker& there) {
        return there.recorder()->recordTable(server, sightings, false, at);
    });
}

void PlayerHistory::recordPublicStatus(const QString& server, const PublicStatus& answer)
{
    if (answer.kind != PublicStatus::Kind::Status)
        return;
    QStringList listed;
    for (const PublicStatus::Player& player : answer.players)
        listed.append(player.sentName);
    tellArrivals(server, listed);
    write([server, sightings = sightingsOf(answer), at = now()](HistoryWorker& there) {
        return there.recorder()->recordTable(server, sightings, true, at);
    });
}

void PlayerHistory::recordPenalty(PenaltyRecord penalty)
{
    if (penalty.at == 0)
        penalty.at = now();
    if (!keepAddresses)
        penalty.player.address.clear();
    write([penalty](HistoryWorker& there) { return there.recorder()->recordPenalty(penalty); });
}

void PlayerHistory::search(const QString& text, QObject* context,
                           Done<std::optional<QList<HistoryMatch>>> done)
{
    if (state == State::Off || state == State::Closed) {
        QTimer::singleShot(0, context, [done] { done(std::nullopt); });
        return;
    }
    runThere<std::optional<QList<HistoryMatch>>>(
        [text, at = now()](HistoryWorker& there) { return there.search()->find(text, at); },
        context, std::move(done));
}

void PlayerHistory::details(qint64 identity, QObject* context,
                            Done<std::optional<PlayerDetails>> done)
{
    if (state == State::Off || state == State::Closed) {
        QTimer::singleShot(0, context, [done] { done(std::nullopt); });
        return;
    }
    runThere<std::optional<PlayerDetails>>(
        [identity, at = now()](HistoryWorker& there) {
            return there.search()->details(identity, at);
        },
        context, std::move(done));
}

void PlayerHistory::forget(qint64 identity, QObject* context, const Done<bool>& done)
{
    if (state == State::Off || state == State::Closed) {
        QTimer::singleShot(0, context, [done] { done(false); });
        return;
    }
    runThere<bool>([identity](HistoryWorker& there) { return there.recorder()->forget(identity); },
                   context,
                   [this, done](bool forgotten) {
                       Q_EMIT recorded();
                       done(forgotten);
                   });
}

void PlayerHistory::pruneNow()
{
    write([before = now() - retentionDays * SecondsPerDay](HistoryWorker& there) {
        return there.recorder()->prune(before);
    });
}

void PlayerHistory::setWatched(const QString& sentName, bool on)
{
    // Before ready() the marks read at the opening would replace it.
    if (state != State::Ready || !(on ? watched.add(sentName) : watched.remove(sentName)))
        return;
    Q_EMIT watchedNamesChanged();
    write([sentName, on, at = now()](HistoryWorker& there) {
        return there.recorder()->setWatched(sentName, on, at);
    });
}
