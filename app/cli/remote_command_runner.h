// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;
class ServerSession;

// Sends commands on the status channel one at a time and collects each
// answer: every datagram until none has come for the wait time, header lines
// dropped, joined in arrival order. The next command leaves only then, so no
// answer is mixed into another's. A server that never stops sending is cut
// off after MaxAnswerMs or MaxAnswerChars.
class RemoteCommandRunner : public QObject {
    Q_OBJECT

public:
    enum class Outcome { Answered, Refused, Unanswered };

    static constexpr int MaxAnswerMs = 30000;
    static constexpr qsizetype MaxAnswerChars = 1 << 20;

    struct Result {
        QString command;
        Outcome outcome = Outcome::Unanswered;
        QString answer; // the text without the datagram headers
    };

    RemoteCommandRunner(ServerSession& session, QString password, int waitMs,
                        QObject* parent = nullptr);

    // Once the session's channels are open. A refused password ends the run:
    // the commands after it are not sent.
    void run(const QStringList& commands);

Q_SIGNALS:
    void answered(const RemoteCommandRunner::Result& result);
    void finished();

private:
    void sendNext();
    void onStatusReply(const QString& datagram);
    void endAnswer();

    ServerSession& session;
    QString password;
    QStringList pending;
    Result current;
    // Between the current command's leaving and its answer's end.
    bool listening = false;
    bool anyDatagram = false;
    QTimer* quiet;
    QTimer* deadline;
};
