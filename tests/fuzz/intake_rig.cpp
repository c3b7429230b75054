#include "tests/fuzz/intake_rig.h"

#include "app/globals.h"
#include "link/packets.h"
#include "tests/fuzz/fuzz_check.h"
#include "ui/console/frm_console.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr qint16 ReadQuery = 1;
constexpr int ArrivalTimeoutMs = 2000;

} // namespace

IntakeRig::IntakeRig()
    : engine(channels)
{
    FUZZ_CHECK(server.bind(QHostAddress::LocalHost, 0));
    FUZZ_CHECK(channels.OpenChannels(u"127.0.0.1"_s, QString::number(server.localPort())));
    console = std::make_unique<frmConsole>(channels, [] { return u"s3cret"_s; });
    QObject::connect(&channels, &ServerChannels::statusReply, console.get(),
                     &frmConsole::OnStatusReply);
    QObject::connect(&channels, &ServerChannels::statusReply, &server,
                     [this](const QString& datagram) { datagrams.append(datagram); });
    QObject::connect(&channels, &ServerChannels::queryReply, &server,
                     [this](const QString& datagram) { datagrams.append(datagram); });
    engine.setHandler(ReadQuery, [this](const QString& line) { handled.append(line); });
}

IntakeRig::~IntakeRig() = default;

void IntakeRig::reset()
{
    output()->clear();
    PlayersRequested = false;
    datagrams.clear();
    handled.clear();
    // What the console and the engine sent; the rig plays no server that answers.
    while (server.hasPendingDatagrams())
        server.receiveDatagram();
}

void IntakeRig::deliverStatus(const QByteArray& bytes, bool playersRequested)
{
    if (playersRequested)
        console->findChild<QPushButton*>(u"cmdPlayers"_s)->click();
    send(ServerChannels::Channel::Status, bytes);
}

std::optional<QString> IntakeRig::answerQuery(const QByteArray& bytes)
{
    handled.clear();
    // The answer arrives once the query waits for it.
    QTimer::singleShot(0, &server, [this, bytes] { send(ServerChannels::Channel::Query, bytes); });
    engine.QueryServer(Packets::ReadVariable(u"s3cret"_s, u"g_gametype"), ReadQuery);
    if (handled.size() != 1)
        return std::nullopt;
    return handled.first();
}

bool IntakeRig::handlerCalledWithoutQuery(const QByteArray& bytes)
{
    handled.clear();
    send(ServerChannels::Channel::Query, bytes);
    return !handled.isEmpty();
}

QPlainTextEdit* IntakeRig::output() const
{
    return console->findChild<QPlainTextEdit*>(u"txtResult"_s);
}

QTreeWidget* IntakeRig::playerTable() const
{
    return console->findChild<QTreeWidget*>(u"lstvServer"_s);
}

void IntakeRig::send(ServerChannels::Channel channel, const QByteArray& bytes)
{
    const qsizetype before = datagrams.size();
    FUZZ_CHECK(server.writeDatagram(bytes, QHostAddress::LocalHost, channels.localPort(channel)) ==
               bytes.size());
    // Loopback delivers at once; the wait only guards a busy machine.
    const QDeadlineTimer deadline(ArrivalTimeoutMs);
    while (datagrams.size() == before && !deadline.hasExpired()) {
        channels.DeliverWaiting(channel);
        if (datagrams.size() == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    FUZZ_CHECK(datagrams.size() == before + 1);
}
