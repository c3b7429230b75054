// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/intake_rig.h"

#include "link/packets.h"
#include "tests/fuzz/fuzz_check.h"
#include "ui/console/console_window.h"
#include "watch/server_watch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using Channel = ServerChannels::Channel;

namespace {

// Plays the server for a console session over loopback UDP. The constructor binds the socket,
// opens the session on its port and then builds the watch and the console around that session.
// Each delivery goes through send, which writes one datagram and turns the event loop until a
// channel signal has put the decoded text in datagrams; that list growing by exactly one is the
// proof of arrival.
constexpr int ArrivalTimeoutMs = 2000;
const QString Password = u"s3cret"_s;

} // namespace

IntakeRig::IntakeRig()
{
    FUZZ_CHECK(server.bind(QHostAddress::LocalHost, 0));
    // Every datagram at once: the rig's server has no flood guard.
    session.setPacing(1, 0);
    open();
    console = std::make_unique<ConsoleWindow>(*record, *fleet, *settings);
    const auto keep = [this](const QString& datagram) {
        datagrams.append(datagram);
    };
    QObject::connect(&session.channels(), &ServerChannels::statusReply, &context, keep);
    QObject::connect(&session.channels(), &ServerChannels::queryReply, &context, keep);
}

// Defined here because the header only forward-declares the console and the watch, and unique_ptr
// needs their full types to delete them.
IntakeRig::~IntakeRig() = default;

void IntakeRig::reset()
{
    record->clearOutput();
    datagrams.clear();
    // What the console and the session sent; this server never answers.
    while (server.hasPendingDatagrams())
        server.receiveDatagram();
}

void IntakeRig::deliverStatus(const QByteArray& bytes, bool playersRequested)
{
    if (playersRequested)
        console->findChild<QPushButton*>(u"cmdPlayers"_s)->click();
    send(Channel::Status, bytes);
}

std::optional<QString> IntakeRig::answerRead(const QByteArray& bytes, const QString& variable)
{
    std::optional<QueryReply> reply;
    // The callback writes to a local, so the request has to be over before this returns: either
    // the datagram answers it or open cancels it.
    session.query({Packets::build(Password, variable), RequestKind::Read, variable}, &context,
                  [&reply](const QueryReply& done) { reply = done; });
    send(Channel::Query, bytes);
    if (reply) {
        FUZZ_CHECK(reply->answered());
        return reply->firstLine;
    }
    // Still waiting for its own answer: reconnecting cancels it.
    open();
    FUZZ_CHECK(reply && reply->outcome == QueryReply::Outcome::Cancelled);
    return std::nullopt;
}

bool IntakeRig::strayDatagramDropped(const QByteArray& bytes)
{
    send(Channel::Query, bytes);
    const QByteArray own = "\xFF\xFF\xFF\xFFprint\n\"status\" is:\"own^7\"\n";
    // If the stray datagram were kept and handed to this read, the first line would differ and the
    // result would be false.
    const bool ownAnswer = answerRead(own, u"status"_s) == u"\"status\" is:\"own^7\""_s;
    // Only the caller's datagrams count as decoded.
    FUZZ_CHECK(datagrams.takeLast() == QString::fromLatin1(own));
    return ownAnswer;
}

QPlainTextEdit* IntakeRig::output() const
{
    return console->findChild<QPlainTextEdit*>(u"txtResult"_s);
}

QTreeWidget* IntakeRig::playerTable() const
{
    return console->findChild<QTreeWidget*>(u"lstvServer"_s);
}

void IntakeRig::open()
{
    // The lambda holds a reference to this local, hence the disconnect before returning.
    bool opened = false;
    const QMetaObject::Connection connection = QObject::connect(
        &session, &ServerSession::channelsOpened, &context, [&opened] { opened = true; });
    // A dotted address opens at once.
    session.open(u"127.0.0.1"_s, QString::number(server.localPort()));
    QObject::disconnect(connection);
    FUZZ_CHECK(opened);
}

void IntakeRig::send(Channel channel, const QByteArray& bytes)
{
    const qsizetype before = datagrams.size();
    const quint16 port = session.channels().localPort(channel);
    FUZZ_CHECK(server.writeDatagram(bytes, QHostAddress::LocalHost, port) == bytes.size());
    // Loopback delivers at once, so the first turn of the event loop reads
    // it; the deadline only guards a busy machine.
    const QDeadlineTimer deadline(ArrivalTimeoutMs);
    // With 3 entries before, the loop stops at 4; a timeout leaves 3 and fails the check below, as
    // would two arrivals in one turn.
    while (datagrams.size() == before && !deadline.hasExpired())
        QCoreApplication::processEvents();
    FUZZ_CHECK(datagrams.size() == before + 1);
}
