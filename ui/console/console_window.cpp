// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/console/console_window.h"

#include "fleet/link_binding.h"
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "fleet/server_state.h"
#include "link/profile_text.h"
#include "link/reply_text.h"
#include "link/safe_text.h"
#include "link/server_session.h"
#include "link/status_reader.h"
#include "ui/common/availability.h"
#include "ui/common/busy_pointer.h"
#include "ui/common/fonts.h"
#include "ui/common/twips.h"
#include "ui/common/window_routines.h"
#include "ui/console/all_servers_sender.h"
#include "ui/console/ban_list_window.h"
#include "ui/console/command_history.h"
#include "ui/console/console_text.h"
#include "ui/console/player_actions.h"
#include "ui/console/player_menu.h"
#include "ui/console/player_table.h"
#include "ui_console_window.h"
#include "watch/server_watch.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QTimer>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using Channel = ServerSession::Channel;

namespace {

// The output field keeps this many of its newest lines, whatever the server
// sends; older ones are dropped from the top.
constexpr int MaxOutputLines = 20000;

const QString LogHeading = u"LOG\r\n"_s % QString(53, u'-') % u"\r\n"_s;

} // namespace

ConsoleWindow::ConsoleWindow(ServerFleet& serverFleet, SettingsDocument& settings, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ConsoleWindow>())
    , cmdUserCommand(new QButtonGroup(this))
    , fleet(serverFleet)
    , actionLog(ActionLogFile::standardPath())
{
    setUpForm();
    setUpOutputFields();
    groupPlayerButtons(settings);
    answerWait = new QTimer(this);
    answerWait->setSingleShot(true);
    // As long as every status-channel request waits for its answer.
    answerWait->setInterval(ServerSession::AnswerWaitMs);
    connect(answerWait, &QTimer::timeout, this, [this] {
        showNote(tr("No answer from %1").arg(session().channels().serverAddress()));
    });
    connectCommands();
    connectWatch();
    binding = new LinkBinding(fleet, *this,
                              [this](ServerLink& link, QObject& context) { bind(link, context); });
    binding->follow();
}

ServerSession& ConsoleWindow::session() const
{
    return binding->link().session();
}

void ConsoleWindow::bind(ServerLink& link, QObject& context)
{
    answerWait->stop();
    // The form's caption, then the server: its name and address, or the
    // address alone for one not saved.
    setWindowTitle(tr("Console - %1")
                       .arg(link.name().isEmpty() ? link.address()
                                                  : u"%1 (%2)"_s.arg(link.name(), link.address())));
    // From the binding on, so the console sees every status answer.
    connect(&link.session(), &ServerSession::statusReply, &context,
            [this](const QString& datagram) { onStatusReply(datagram); });
    showGameActions(link.session().profile());
    connect(&link.session(), &ServerSession::profileChanged, &context,
            [this, &link] { showGameActions(link.session().profile()); });
    // The server's own table, or none until it has one: never a row of
    // another server.
    fillPlayerTable(ui->lstvServer, link.state().players());
    connect(&link.state(), &ServerState::playersChanged, &context, [this, &link] {
        // A table read meanwhile keeps the user's row selected while it is there.
        const std::optional<TablePlayer> selected = selectedPlayer(ui->lstvServer);
        fillPlayerTable(ui->lstvServer, link.state().players());
        if (selected)
            ui->lstvServer->setCurrentItem(findPlayerRow(ui->lstvServer, *selected));
    });
    const ServerWatch& watch = link.watch();
    connect(&watch, &ServerWatch::runningChanged, &context, [this] {
        showWatchState();
        noteWatchStarts();
    });
    // A watch that starts with the console away, at start-up above all,
    // writes its first act to the log, so it never acts unseen.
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
    showWatchState();
    noteWatchStarts();
}

// Every server's ping kicks are logged, the current one's or not, and why
// the watch held back.
void ConsoleWindow::logWatchOf(ServerLink& link)
{
    connect(&link.watch(), &ServerWatch::playerHeld, this, [this, &link](const QString& why) {
        logEntry(u"] Ping watch: ", why, link.address());
    });
    connect(&link.watch(), &ServerWatch::playerKicked, this, [this, &link](const QString& name) {
        const bool current = &link == &binding->link();
        if (current)
            pingWatchUnseen = false;
        // The table is the fresh one without the player already; the
        // output is the user's and stays as it is.
        logEntry(u"] Ping kick: ", name, link.address());
    });
}

ConsoleWindow::~ConsoleWindow() = default;

void ConsoleWindow::setUpForm()
{
    ui->setupUi(this);
    history = new CommandHistory(ui->txtSend, CommandHistory::standardPath());
    sizePlayerColumns(ui->lstvServer);
    // A top-level window even with a parent, without minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    removeCloseCommand(this);
    pressButtonsOnEnter(this);
    setFixedSize(twips(9450), twips(6495));
    placeBesideBar(this);
}

void ConsoleWindow::setUpOutputFields()
{
    ui->txtResult->setFont(terminalFont());
    ui->txtResult->setMaximumBlockCount(MaxOutputLines);
    ui->txtLog->setFont(terminalFont());
    showWholeLines(ui->txtLog);
    followNewestLines(ui->txtResult);
    followNewestLines(ui->txtLog);
    appendToField(ui->txtLog, LogHeading);
}

void ConsoleWindow::groupPlayerButtons(SettingsDocument& settings)
{
    cmdUserCommand->setObjectName(u"cmdUserCommand"_s);
    const QList<QPushButton*> playerButtons{ui->cmdUserCommand_0, ui->cmdUserCommand_1,
                                            ui->cmdUserCommand_2, ui->cmdUserCommand_3,
                                            ui->cmdUserCommand_4, ui->cmdUserCommand_5};
    for (int index = 0; index < playerButtons.size(); ++index)
        cmdUserCommand->addButton(playerButtons[index], index);
    auto* menu = new PlayerMenu(*ui->lstvServer, *cmdUserCommand, settings);
    connect(menu, &PlayerMenu::notice, this,
            [this](const QString& text) { appendToField(ui->txtResult, text); });
    // The guid finds the player under every name; a game without guids
    // has the name.
    connect(menu, &PlayerMenu::historyWanted, this, [this] {
        const PlayerRecord player =
            binding->link().state().players().value(selectedRow(ui->lstvServer));
        Q_EMIT playersWindowWanted(player.guid.isEmpty() ? player.name : player.guid);
    });
}

void ConsoleWindow::showGameActions(const GameProfile& profile)
{
    showPlayerActions(*cmdUserCommand, profile);
    showAvailability(*ui->cmdBans, profile.banListCommand.isEmpty()
                                       ? profileText(profile.missingBanListReason)
                                       : QString());
}

void ConsoleWindow::showBanList()
{
    if (!banList)
        banList = new BanListWindow(fleet, this);
    banList->showAndRead();
}

void ConsoleWindow::connectCommands()
{
    allServers = new AllServersSender(fleet, *ui->chkAllServers,
                                      [this](const QString& server, const QString& answer) {
                                          appendOutput(u"== "_s + server + u" ==\n"_s + answer +
                                                       (answer.endsWith(u'\n') ? u""_s : u"\n"_s));
                                      });
    connect(ui->cmdSend, &QPushButton::clicked, this, &ConsoleWindow::sendCommand);
    connect(ui->cmdSay, &QPushButton::clicked, this, &ConsoleWindow::say);
    connect(ui->txtSend, &QLineEdit::returnPressed, this, &ConsoleWindow::say);
    connect(ui->cmdPlayers, &QPushButton::clicked, this, &ConsoleWindow::getPlayers);
    connect(ui->cmdExit, &QPushButton::clicked, this, &QWidget::hide);
    connect(ui->cmdBans, &QPushButton::clicked, this, &ConsoleWindow::showBanList);
    connect(cmdUserCommand, &QButtonGroup::idClicked, this, &ConsoleWindow::runPlayerAction);
    connect(ui->lstvServer, &QTreeWidget::itemDoubleClicked, this,
            [this] { runPlayerAction(static_cast<int>(PlayerAction::Dump)); });
}

void ConsoleWindow::connectWatch()
{
    connect(ui->cmdMessages, &QPushButton::clicked, this, &ConsoleWindow::messagesWindowWanted);
    connect(ui->cmdPingWatch, &QPushButton::clicked, this, &ConsoleWindow::pingWatchWindowWanted);
    connect(ui->cmdPlayerHistory, &QPushButton::clicked, this,
            [this] { Q_EMIT playersWindowWanted({}); });
    for (ServerLink* link : fleet.links())
        logWatchOf(*link);
    connect(&fleet, &ServerFleet::linkAdded, this, &ConsoleWindow::logWatchOf);
}

void ConsoleWindow::onStatusReply(const QString& datagram)
{
    answerWait->stop();
    // Without its header line, so the datagrams of an answer split inside a
    // line join byte for byte.
    const QStringView text = datagram.startsWith(AnswerHeaderText)
                                 ? QStringView(datagram).sliced(AnswerHeaderText.size())
                                 : QStringView(datagram);
    appendOutput(text.toString());
}

void ConsoleWindow::appendOutput(const QString& text)
{
    // A colour code cut in two by the end of a datagram is drawn whole once
    // the next one brings its second half.
    // A caret held for text the field no longer has is no half of a code.
    if (ui->txtResult->document()->isEmpty())
        heldCaret.clear();
    QString joined = std::exchange(heldCaret, QString()) + text;
    if (joined.endsWith(u'^')) {
        heldCaret = u"^"_s;
        joined.chop(1);
    }
    appendToField(ui->txtResult, replaceAll(joined, u"\n", u"\r\n"));
}

void ConsoleWindow::showNote(const QString& line)
{
    appendToField(ui->txtResult, QString(line + u"\r\n"_s));
}

void ConsoleWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void ConsoleWindow::sendCommand()
{
    ui->txtResult->clear();
    history->record(ui->txtSend->text(), session().password());
    if (allServers->isOn())
        return allServers->command(ui->txtSend->text());
    session().command(ui->txtSend->text());
    // Its answer comes as any status datagram; running out says none did.
    answerWait->start();
}

void ConsoleWindow::say()
{
    history->record(ui->txtSend->text(), session().password());
    if (allServers->isOn())
        return allServers->say(ui->txtSend->text());
    // The answer comes back on the query channel, so nothing of it is shown.
    session().say(ui->txtSend->text());
}

void ConsoleWindow::getPlayers()
{
    if (!session().isOpen())
        return;
    ui->txtResult->clear();
    requestPlayerList();
}

void ConsoleWindow::requestPlayerList()
{
    ServerLink& link = binding->link();
    if (!link.session().isOpen())
        return;
    link.session().requestStatus(ServerSession::Priority::User, binding->context(),
                                 [this, &link](const RconAnswer& answer) {
                                     if (answer.outcome == RconAnswer::Outcome::Answered ||
                                         answer.outcome == RconAnswer::Outcome::Refused) {
                                         link.takePlayers(answer.players);
                                     } else if (answer.outcome == RconAnswer::Outcome::Unanswered) {
                                         showNote(tr("No answer from %1").arg(link.address()));
                                     }
                                 });
}

void ConsoleWindow::runPlayerAction(int index)
{
    ServerLink& link = binding->link();
    // Nobody to act on before the server's table was read.
    if (link.state().players().isEmpty())
        return;
    const auto action = static_cast<PlayerAction>(index);
    const int row = selectedRow(ui->lstvServer);
    ui->txtResult->clear();
    // Screenshots of all players need nobody in particular.
    if (row < 0 && action != PlayerAction::ScreenshotAll) {
        appendToField(ui->txtResult,
                      QString(tr("Select a player in the table first.") + u"\r\n"_s));
        return;
    }
    const PlayerRecord player = link.state().players().value(row);
    const QStringView logText = removalLogText(action);
    // Shown until the verdict; released with the request if it never leaves
    // (a reconnect drops it).
    auto busy = logText.isEmpty() ? nullptr : std::make_shared<BusyPointer>();
    link.playerAction(
        action, player, binding->context(),
        [this, busy, logText, name = player.name](const Verdict& verdict, const QString& answer) {
            appendOutput(answer);
            if (!verdict.accepted()) {
                if (!verdict.reason().isEmpty()) {
                    appendOutput(verdict.reason() + u'\n');
                    Q_EMIT actionRefused(verdict.reason());
                }
                return;
            }
            if (logText.isEmpty())
                return;
            // The table is the fresh one that no longer lists the player.
            logEntry(logText, name);
        });
}

void ConsoleWindow::showWatchState()
{
    const ServerWatch& watch = binding->link().watch();
    ui->cmdMessages->setText(watch.messagesRunning() ? tr("Messages: on") : tr("Messages…"));
    ui->cmdPingWatch->setText(watch.pingWatchRunning() ? tr("Ping watch: on") : tr("Ping watch…"));
}

void ConsoleWindow::noteWatchStarts()
{
    const ServerWatch& watch = binding->link().watch();
    const auto note = [this](bool running, bool& wasRunning, bool& unseen) {
        if (running != wasRunning)
            unseen = running && !isVisible();
        wasRunning = running;
    };
    note(watch.messagesRunning(), messagesWereRunning, messagesUnseen);
    note(watch.pingWatchRunning(), pingWatchWasRunning, pingWatchUnseen);
}

void ConsoleWindow::logEntry(QStringView entryText, QStringView name)
{
    logEntry(entryText, name, binding->link().address());
}

void ConsoleWindow::logEntry(QStringView entryText, QStringView name, const QString& serverAddress)
{
    const QString stamp = QDateTime::currentDateTime().toString(u"dd/MM/yyyy HH/mm/ss"_s);
    const QString entry = u'[' % stamp % entryText % logLine(name);
    // Each line names its server, as the action log does.
    appendToField(ui->txtLog, QString(u"\r\n" % entry % u" (" % serverAddress % u')'));
    actionLog.append(entry, serverAddress);
}
