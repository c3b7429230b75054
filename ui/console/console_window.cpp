// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/console/console_window.h"

#include "fleet/console_record.h"
#include "fleet/link_binding.h"
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "fleet/server_state.h"
#include "link/profile_text.h"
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
#include <QTimer>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using Channel = ServerSession::Channel;

namespace {

const QString LogHeading = u"LOG\r\n"_s % QString(53, u'-') % u"\r\n"_s;

} // namespace

ConsoleWindow::ConsoleWindow(ServerFleet& serverFleet, SettingsDocument& settings, QWidget* parent)
    : ConsoleWindow(*new ConsoleRecord(serverFleet), serverFleet, settings, parent)
{
    record.setParent(this);
}

ConsoleWindow::ConsoleWindow(ConsoleRecord& shownRecord, ServerFleet& serverFleet,
                             SettingsDocument& settings, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ConsoleWindow>())
    , record(shownRecord)
    , cmdUserCommand(new QButtonGroup(this))
    , fleet(serverFleet)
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
    // The record takes the answer itself; it ends the wait for one.
    connect(&link.session(), &ServerSession::statusReply, &context, [this] { answerWait->stop(); });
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
    connect(&link.watch(), &ServerWatch::runningChanged, &context, [this] { showWatchState(); });
    showWatchState();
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
    ui->txtResult->setMaximumBlockCount(ConsoleRecord::MaxOutputLines);
    ui->txtLog->setFont(terminalFont());
    showWholeLines(ui->txtLog);
    followNewestLines(ui->txtResult);
    followNewestLines(ui->txtLog);
    // What came before the window was built, then whatever comes.
    for (const QString& piece : record.output())
        appendToField(ui->txtResult, piece);
    appendToField(ui->txtLog, QString(LogHeading + record.log()));
    connect(&record, &ConsoleRecord::outputAppended, this,
            [this](const QString& text) { appendToField(ui->txtResult, text); });
    connect(&record, &ConsoleRecord::outputCleared, ui->txtResult, &QPlainTextEdit::clear);
    connect(&record, &ConsoleRecord::logAppended, this,
            [this](const QString& line) { appendToField(ui->txtLog, line); });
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
    connect(menu, &PlayerMenu::notice, &record, &ConsoleRecord::appendOutput);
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
    allServers = new AllServersSender(
        fleet, *ui->chkAllServers, [this](const QString& server, const QString& answer) {
            record.appendServerText(u"== "_s + server + u" ==\n"_s + answer +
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
}

void ConsoleWindow::onStatusReply(const QString& datagram)
{
    answerWait->stop();
    record.takeStatusReply(datagram);
}

void ConsoleWindow::showNote(const QString& line)
{
    record.showNote(line);
}

void ConsoleWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void ConsoleWindow::showEvent(QShowEvent* event)
{
    record.setShown(true);
    QWidget::showEvent(event);
}

void ConsoleWindow::hideEvent(QHideEvent* event)
{
    record.setShown(false);
    QWidget::hideEvent(event);
}

void ConsoleWindow::sendCommand()
{
    record.clearOutput();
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
    record.clearOutput();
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
    record.clearOutput();
    // Screenshots of all players need nobody in particular.
    if (row < 0 && action != PlayerAction::ScreenshotAll) {
        record.showNote(tr("Select a player in the table first."));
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
            record.appendServerText(answer);
            if (!verdict.accepted()) {
                if (!verdict.reason().isEmpty()) {
                    record.appendServerText(verdict.reason() + u'\n');
                    Q_EMIT actionRefused(verdict.reason());
                }
                return;
            }
            if (logText.isEmpty())
                return;
            // The table is the fresh one that no longer lists the player.
            record.logEntry(logText, name);
        });
}

void ConsoleWindow::showWatchState()
{
    const ServerWatch& watch = binding->link().watch();
    ui->cmdMessages->setText(watch.messagesRunning() ? tr("Messages: on") : tr("Messages…"));
    ui->cmdPingWatch->setText(watch.pingWatchRunning() ? tr("Ping watch: on") : tr("Ping watch…"));
}
