// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/console_record.h"

#include "fleet/link_binding.h"
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "link/reply_text.h"
#include "link/safe_text.h"
#include "link/server_session.h"
#include "watch/server_watch.h"

#include <QDateTime>

#include <utility>

using namespace Qt::StringLiterals;

ConsoleRecord::ConsoleRecord(ServerFleet& fleet, QObject* parent)
    : QObject(parent)
    , actionLog(ActionLogFile::standardPath())
{
    for (ServerLink* link : fleet.links())
        logWatchOf(*link);
    connect(&fleet, &ServerFleet::linkAdded, this, &ConsoleRecord::logWatchOf);
    binding = new LinkBinding(fleet, *this,
                              [this](ServerLink& link, QObject& context) { bind(link, context); });
    binding->follow();
}

void ConsoleRecord::bind(ServerLink& link, QObject& context)
{
    // From the binding on, so the record has every status answer.
    connect(&link.session(), &ServerSession::statusReply, &context,
            [this](const QString& datagram) { takeStatusReply(datagram); });
    const ServerWatch& watch = link.watch();
    connect(&watch, &ServerWatch::runningChanged, &context,
            [this, &link] { noteWatchStarts(link); });
    connect(&watch, &ServerWatch::lineSaid, &context, [this](const QString& line) {
        if (std::exchange(messagesUnseen, false))
            logEntry(u"] Messages said: ", line);
    });
    connect(&watch, &ServerWatch::playerWarned, &context, [this](const QString& name) {
        if (std::exchange(pingWatchUnseen, false))
            logEntry(u"] Ping warning: ", name);
    });
    // A watch already running on this server counts as started now.
    messagesWereRunning = false;
    pingWatchWasRunning = false;
    messagesUnseen = false;
    pingWatchUnseen = false;
    noteWatchStarts(link);
}

// Every server's ping kicks are logged, the current one's or not, and why
// the watch held back.
void ConsoleRecord::logWatchOf(ServerLink& link)
{
    connect(&link.watch(), &ServerWatch::playerHeld, this, [this, &link](const QString& why) {
        logEntry(u"] Ping watch: ", why, link.address());
    });
    connect(&link.watch(), &ServerWatch::playerKicked, this, [this, &link](const QString& name) {
        if (&link == &binding->link())
            pingWatchUnseen = false;
        logEntry(u"] Ping kick: ", name, link.address());
    });
}

void ConsoleRecord::noteWatchStarts(const ServerLink& link)
{
    const ServerWatch& watch = link.watch();
    const auto note = [this](bool running, bool& wasRunning, bool& unseen) {
        if (running != wasRunning)
            unseen = running && !shown;
        wasRunning = running;
    };
    note(watch.messagesRunning(), messagesWereRunning, messagesUnseen);
    note(watch.pingWatchRunning(), pingWatchWasRunning, pingWatchUnseen);
}

void ConsoleRecord::setShown(bool isShown)
{
    shown = isShown;
}

void ConsoleRecord::takeStatusReply(QStringView datagram)
{
    // Without its header line, so the datagrams of an answer split inside a
    // line join byte for byte.
    appendServerText((datagram.startsWith(AnswerHeaderText)
                          ? datagram.sliced(AnswerHeaderText.size())
                          : datagram)
                         .toString());
}

void ConsoleRecord::appendServerText(const QString& text)
{
    // A colour code cut in two by the end of a datagram is drawn whole once
    // the next one brings its second half. A caret held for text the output
    // no longer has is no half of a code.
    if (outputPieces.isEmpty())
        heldCaret.clear();
    QString joined = std::exchange(heldCaret, QString()) + text;
    if (joined.endsWith(u'^')) {
        heldCaret = u"^"_s;
        joined.chop(1);
    }
    appendOutput(replaceAll(joined, u"\n", u"\r\n"));
}

void ConsoleRecord::appendOutput(const QString& text)
{
    if (text.isEmpty())
        return;
    const qsizetype lines = text.count(u'\n');
    outputPieces.append(text);
    pieceLines.append(lines);
    outputLines += lines;
    while (outputLines - pieceLines.first() >= MaxOutputLines) {
        outputLines -= pieceLines.takeFirst();
        outputPieces.removeFirst();
    }
    Q_EMIT outputAppended(text);
}

void ConsoleRecord::showNote(const QString& line)
{
    appendOutput(line + u"\r\n"_s);
}

void ConsoleRecord::clearOutput()
{
    outputPieces.clear();
    pieceLines.clear();
    outputLines = 0;
    Q_EMIT outputCleared();
}

void ConsoleRecord::logEntry(QStringView entryText, QStringView name)
{
    logEntry(entryText, name, binding->link().address());
}

void ConsoleRecord::logEntry(QStringView entryText, QStringView name, const QString& serverAddress)
{
    const QString stamp = QDateTime::currentDateTime().toString(u"dd/MM/yyyy HH/mm/ss"_s);
    const QString entry = u'[' % stamp % entryText % logLine(name);
    // Each line names its server, as the action log does.
    const QString line = u"\r\n" % entry % u" (" % serverAddress % u')';
    logText += line;
    actionLog.append(entry, serverAddress);
    Q_EMIT logAppended(line);
}
