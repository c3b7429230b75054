// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fleet/action_log_file.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

class LinkBinding;
class ServerFleet;
class ServerLink;

// What the console shows, kept whether or not its window was ever built: the
// current server's text output (the status datagrams no request took, the
// answers to the user's requests, the program's own notes) and the log of
// what was done to players on every server and of the watch's first acts,
// which goes to actions.log as well. A console window shows it from its
// first showing on and adds to it.
class ConsoleRecord : public QObject {
    Q_OBJECT

public:
    // The output keeps at least this many of its newest lines, whatever the
    // server sends; older ones are dropped from the top.
    static constexpr int MaxOutputLines = 20000;

    explicit ConsoleRecord(ServerFleet& fleet, QObject* parent = nullptr);

    // The output's pieces in the order they came, lines ending in "\r\n",
    // colour codes kept: a window shows them as it would have at the time.
    const QStringList& output() const { return outputPieces; }
    // The log's entries, each after a line break.
    const QString& log() const { return logText; }

    // A status datagram no request took: its text, without the header line.
    void takeStatusReply(QStringView datagram);
    // The server's text, lines ending in "\n": a colour code cut in two by
    // the end of a datagram is kept whole for the next one.
    void appendServerText(const QString& text);
    // Text as it stands, its lines ending in "\r\n".
    void appendOutput(const QString& text);
    // A line of the program's own at the end of the output.
    void showNote(const QString& line);
    void clearOutput();

    // An entry of the log about name on the server at serverAddress (the
    // current one's when none is given), stamped now.
    void logEntry(QStringView entryText, QStringView name);
    void logEntry(QStringView entryText, QStringView name, const QString& serverAddress);

    // Whether a window shows the record now: a watch that starts while none
    // does writes its first act to the log, so it never acts unseen.
    void setShown(bool shown);

Q_SIGNALS:
    void outputAppended(const QString& text);
    void outputCleared();
    void logAppended(const QString& text);

private:
    void bind(ServerLink& link, QObject& context);
    void logWatchOf(ServerLink& link);
    void noteWatchStarts(const ServerLink& link);

    LinkBinding* binding = nullptr;
    QStringList outputPieces;
    QList<qsizetype> pieceLines;
    qsizetype outputLines = 0;
    QString logText;
    // The caret a datagram ended with, the start of a colour code.
    QString heldCaret;
    ActionLogFile actionLog;
    bool shown = false;
    // What of the watch ran at the last look, and which part started while
    // no window showed the record and has not acted yet.
    bool messagesWereRunning = false;
    bool pingWatchWasRunning = false;
    bool messagesUnseen = false;
    bool pingWatchUnseen = false;
};
