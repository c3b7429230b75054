// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QTime>

// Whether a server answers, one verdict for every window that shows it:
// every public status question asked of it counts, answered or missed,
// whoever asked it. A server that answered goes silent after
// MissesBeforeSilent misses in a row (one datagram lost is no silence); one
// that has not answered yet at its first miss. It tells when answers
// stopped and when they came back.
class ServerHeartbeat : public QObject {
    Q_OBJECT

public:
    // How often a server is asked while no overview asks more often.
    static constexpr int IntervalMs = 15000;
    static constexpr int MissesBeforeSilent = 2;

    enum class Liveness { NotAskedYet, Answering, Silent };

    using QObject::QObject;

    // An answer, roundTripMs after the question left (-1 when not known).
    void heard(qint64 roundTripMs);
    // A question asked at askedAt went unanswered.
    void missed(QTime askedAt);

    bool isSilent() const { return silentNow; }
    Liveness liveness() const;
    // Of the latest question; -1 when it went unanswered or is not known.
    qint64 roundTripMs() const { return latestRoundTripMs; }
    // Invalid before the first answer.
    const QDateTime& lastAnswerAt() const { return lastAnswer; }

Q_SIGNALS:
    // The server stopped answering: it went silent after an answer this
    // run; since is when the first of the questions it missed was asked.
    void silent(QTime since);
    // It answers again after having gone silent.
    void answeredAgain();

private:
    int misses = 0;
    bool silentNow = false;
    QTime firstMissAt;
    qint64 latestRoundTripMs = -1;
    QDateTime lastAnswer;
};
