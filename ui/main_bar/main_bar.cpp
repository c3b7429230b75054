// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/main_bar.h"

#include "fleet/console_record.h"
#include "fleet/link_binding.h"
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "fleet/server_state.h"
#include "link/failure_text.h"
#include "link/server_heartbeat.h"
#include "link/server_session.h"
#include "settings/saved_password.h"
#include "settings/saved_server.h"
#include "settings/settings_document.h"
#include "ui/common/busy_pointer.h"
#include "ui/common/error_box.h"
#include "ui/common/fonts.h"
#include "ui/common/logo.h"
#include "ui/common/progress_tip.h"
#include "ui/common/twips.h"
#include "ui/common/visible_focus_chain.h"
#include "ui/common/window_positions.h"
#include "ui/common/window_routines.h"
#include "ui/console/console_window.h"
#include "ui/main_bar/bar_activity.h"
#include "ui/main_bar/bar_dialogs.h"
#include "ui/main_bar/bar_servers.h"
#include "ui/main_bar/connection_fields.h"
#include "ui/main_bar/home_page.h"
#include "ui/main_bar/lamp_status.h"
#include "ui/main_bar/limits_workflow.h"
#include "ui/main_bar/option_commands.h"
#include "ui/main_bar/server_switcher.h"
#include "ui/main_bar/settings_read_back.h"
#include "ui/main_bar/status_lamp.h"
#include "ui/main_bar/watch_mark.h"
#include "ui/tray/tray_icon.h"
#include "ui/watch/watch_windows.h"
#include "ui_main_bar.h"
#include "watch/server_watch.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Client sizes: the 300 twips of the caption bar lie above the screen's top
// edge and are not part of them.
const QSize CollapsedSize(twips(1400), twips(630 - 300));
const QSize ExpandedSize(twips(2670), twips(4380 - 300));

constexpr int IdleTickMs = 1000;
constexpr qint16 IdleTicksBeforeCollapse = 10;

constexpr QColor ServerFieldConnected{255, 0, 0};

QPalette connectedPalette(QPalette palette)
{
    palette.setColor(QPalette::Base, ServerFieldConnected);
    palette.setColor(QPalette::Text, Qt::white);
    return palette;
}

} // namespace

MainBar::MainBar(ServerFleet& serverFleet, SettingsDocument& settingsDocument,
                 const SettingsLocation& location, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::MainBar>())
    , fleet(serverFleet)
    , settings(settingsDocument)
    , closeTimer(new QTimer(this))
{
    setUpForm();
    new WindowPositions(settings, *this);
    expandProgress = std::make_unique<ProgressTip>(*ui->cmdCommands);
    dialogs = std::make_unique<BarDialogs>(*this, settings, location, fleet);
    setUpConnectionFields();
    collapse();
    setUpServerOptions();
    setUpConsole();
    reportSettingsFailures();
    connectSession();
    connectButtons();
    watchUse();
}

ServerLink& MainBar::link() const
{
    return fleet.current();
}

ServerSession& MainBar::session() const
{
    return fleet.current().session();
}

MainBar::~MainBar() = default;

void MainBar::setUpForm()
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setTopmost(this);
    // The lamp's words, even while another window is the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    pressButtonsOnEnter(this);
    ui->lineOptions->setAttribute(Qt::WA_TransparentForMouseEvents);
    // One decoding of the logo for both; an icon read from its file would
    // load every image format plugin to find out what the file is.
    const QPixmap logo = productLogo();
    setWindowIcon(logo);
    ui->imgTesk->setPixmap(logo);
    ui->cmdTimeLimit->setFont(smallFont());
    ui->cmbFF->setFont(smallFont());
    ui->cmbTb->setFont(smallFont());
    serverFieldPalette = ui->txtServer->palette();
}

ConnectionFields MainBar::connectionFields() const
{
    return {ui->txtServer, ui->txtPort, ui->txtPassword};
}

void MainBar::setUpConnectionFields()
{
    // The current server's session sends with the password as it is at each
    // request.
    connect(ui->txtPassword, &QLineEdit::textChanged, this,
            [this](const QString& password) { link().setPassword(password); });
    fillServerFields(connectionFields(), settings);
    writeThroughChanges(connectionFields(), settings);
    auto* switcher = new ServerSwitcher(connectionFields(), settings, this);
    connect(switcher, &ServerSwitcher::switched, this, &MainBar::connectChannels);
    connect(switcher, &ServerSwitcher::refused, this,
            [this](const QString& reason) { consoleRecord->showNote(reason); });
    auto* servers = new BarServers(*this, *switcher, fleet);
    connect(servers, &BarServers::playersWanted, this, [this] { Q_EMIT playersWindowWanted({}); });
    // Enter in any of the fields connects to what they say now.
    for (QLineEdit* field : {ui->txtServer, ui->txtPort, ui->txtPassword})
        connect(field, &QLineEdit::returnPressed, this, &MainBar::connectChannels);
}

void MainBar::setUpServerOptions()
{
    QButtonGroup* cmdMaps =
        makeButtonGroup(u"cmdMaps"_s, {ui->cmdMaps_0, ui->cmdMaps_1, ui->cmdMaps_2});
    const OptionControls options{{
        {ServerOption::KillCam,
         makeButtonGroup(u"cmdKillCam"_s, {ui->cmdKillCam_0, ui->cmdKillCam_1})},
        {ServerOption::FreeLook, makeButtonGroup(u"cmdFL"_s, {ui->cmdFL_0, ui->cmdFL_1})},
        {ServerOption::SpectateEnemy, makeButtonGroup(u"cmdEs"_s, {ui->cmdEs_0, ui->cmdEs_1})},
        {ServerOption::FriendlyFire, nullptr, ui->cmbFF},
        {ServerOption::TeamBalance, nullptr, ui->cmbTb},
    }};
    optionCommands = new OptionCommands(fleet, *dialogs, *cmdMaps, options, this);
    readBack = new SettingsReadBack(fleet, this);
    limits = new LimitsWorkflow(fleet, *dialogs, *ui->cmdTimeLimit, this);
}

void MainBar::setUpConsole()
{
    // What the console shows is kept from the start, every status answer
    // from the first on; its window is built at its first showing.
    consoleRecord = new ConsoleRecord(fleet, this);
    new WatchMark(*ui->lblWatchMark, fleet);
    tray =
        new TrayIcon(fleet, settings, *this, [this] { findChild<BarServers*>()->showOverview(); });
    connect(&settings, &SettingsDocument::writeFailed, this, &MainBar::tellRefusal);
}

// Refusals the console shows are told by the tray while it is not on screen.
void MainBar::tellRefusal(const QString& reason)
{
    if (console)
        tray->tellRefusal(*console, reason);
    else
        tray->notices().tellRefusal(reason);
}

ConsoleWindow& MainBar::consoleWindow()
{
    if (console)
        return *console;
    console = new ConsoleWindow(*consoleRecord, fleet, settings, this);
    auto* watchWindows = new WatchWindows(fleet, *console);
    connect(console, &ConsoleWindow::messagesWindowWanted, watchWindows,
            &WatchWindows::showMessages);
    connect(console, &ConsoleWindow::pingWatchWindowWanted, watchWindows,
            &WatchWindows::showPingWatch);
    connect(console, &ConsoleWindow::playersWindowWanted, this, &MainBar::playersWindowWanted);
    connect(console, &ConsoleWindow::actionRefused, this, &MainBar::tellRefusal);
    return *console;
}

void MainBar::connectSession()
{
    connect(readBack, &SettingsReadBack::finished, this, &MainBar::onReadBackFinished);
    connect(
        readBack, &SettingsReadBack::stepStarted, this, [this](qsizetype step, qsizetype steps) {
            expandProgress->show(
                tr("Still running: reading the server's settings, %1 of %2…").arg(step).arg(steps));
        });
    connect(optionCommands, &OptionCommands::failed, this, &MainBar::showCommandFailure);
    connect(optionCommands, &OptionCommands::pendingChanged, this, &MainBar::showCommandFailure);
    connect(optionCommands, &OptionCommands::accepted, this, &MainBar::clearCommandFailure);
    connect(limits, &LimitsWorkflow::failed, this, &MainBar::showCommandFailure);
    binding = new LinkBinding(
        fleet, *this, [this](ServerLink& link, QObject& context) { bindLink(link, context); });
    binding->follow();
}

// Shows what is known of the server at once; nothing of the previous one
// stays. A server that stops answering darkens the lamp; once it answers
// again, the read-back tells whether it still takes the password.
void MainBar::bindLink(ServerLink& shown, QObject& context)
{
    ServerSession& talk = shown.session();
    connect(&talk, &ServerSession::channelsOpened, &context, [this] { onChannelsOpened(); });
    connect(&talk, &ServerSession::reportedChanged, &context, [this] { followReported(); });
    connect(&talk, &ServerSession::openFailed, &context,
            [this](OpenFailure reason) { onOpenFailed(reason); });
    connect(&talk, &ServerSession::halted, &context, [this](const QString& reason) {
        showLamp(LampStatus::halted(link().address(), reason));
        expandProgress->end();
    });
    connect(&shown.heartbeat(), &ServerHeartbeat::silent, &context,
            [this](QTime since) { showLamp(LampStatus::silent(link().address(), since)); });
    connect(&shown.heartbeat(), &ServerHeartbeat::answeredAgain, &context, [this] {
        // Stopped talking, the session waits for a reconnect.
        if (!session().haltReason().isEmpty())
            return;
        showLamp(LampStatus::reading(link().address()));
        // The answer may have opened the channels again, in the game it told,
        // and started the read-back already.
        if (!readBack->isRunning())
            readServerSettings();
    });
    connect(&shown, &ServerLink::passwordStoreRefused, &context, [this](const QString& reason) {
        showLamp(readBack->outcome(link().address()));
        consoleRecord->showNote(passwordNotSaved(reason));
    });
    opening.reset();
    expandProgress->end();
    unreachable = false;
    showPassword();
    ui->txtServer->setPalette(talk.isOpen() ? connectedPalette(serverFieldPalette)
                                            : serverFieldPalette);
    connect(&shown.state(), &ServerState::optionsChanged, &context, [this] { followPending(); });
    pendingShown = OptionCommands::pendingLineOf(shown);
    if (shown.state().settingsRead())
        showLamp(readBack->outcome(shown.address()));
    else
        showLamp(LampStatus::reading(shown.address()));
}

// A game type the server holds for its restart, or has just put in force,
// is told whoever wrote it (this bar, a read-back, a map rotation); a
// command's failure shown meanwhile stays.
void MainBar::followPending()
{
    const QString pending = OptionCommands::pendingLineOf(link());
    if (pending == pendingShown)
        return;
    const QString told = std::exchange(pendingShown, pending);
    if (lampNote.isEmpty() || lampNote == told)
        showCommandFailure(pending);
}

void MainBar::showPassword()
{
    // Shown, not taken: it is the server's own already.
    const QSignalBlocker taken(ui->txtPassword);
    ui->txtPassword->setText(link().password());
}

void MainBar::connectButtons()
{
    connect(ui->cmdCommands, &QPushButton::clicked, this, &MainBar::expand);
    connect(ui->cmdClose, &QPushButton::clicked, this, &MainBar::endProgram);
    connect(ui->cmdReconnect, &QPushButton::clicked, this, &MainBar::connectChannels);
    connect(ui->cmdClip, &QPushButton::clicked, this,
            [this] { importClipboardAddress(connectionFields()); });
    connect(ui->cmdConsole, &QPushButton::clicked, this, &MainBar::showConsole);
    connect(ui->cmdTimeLimit, &QPushButton::clicked, this, [this] { limits->run(); });
    connect(ui->imgTesk, &LogoLabel::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(HomePage.toString())); });
}

// Idle ticks collapse the bar; any use of it starts the count again.
void MainBar::watchUse()
{
    closeTimer->setObjectName(u"TimerClose"_s);
    closeTimer->setInterval(IdleTickMs);
    connect(closeTimer, &QTimer::timeout, this, &MainBar::onIdleTick);
    focusChain = new VisibleFocusChain(*this);
    activity = new BarActivity(*this);
    // The idle time starts once the bar's own work is done.
    activity->countAsUse([this] { return readBack->isRunning() || limits->isRunning(); });
    connect(activity, &BarActivity::used, this, [this] { idleTicks = 0; });
}

QButtonGroup* MainBar::makeButtonGroup(const QString& name, const QList<QPushButton*>& buttons)
{
    auto* group = new QButtonGroup(this);
    group->setObjectName(name);
    for (int index = 0; index < buttons.size(); ++index) {
        buttons[index]->setFont(smallFont());
        group->addButton(buttons[index], index);
    }
    return group;
}

void MainBar::endProgram()
{
    // With the channels closed nothing more reaches any server, whatever
    // still waits for its turn.
    for (ServerLink* each : fleet.links())
        each->session().close();
    // The copies for older versions and the next start, still waiting.
    settings.writeSoonValuesNow();
    // A password accepted just before is still on its way to the store.
    // exit(), not quit(): quit() first asks every window to close, and the
    // console refuses to.
    afterPasswordWrites(this, [](bool) { QCoreApplication::exit(0); });
}

void MainBar::closeEvent(QCloseEvent* event)
{
    endProgram();
    QWidget::closeEvent(event);
}

void MainBar::startUp()
{
    if (std::exchange(startedUp, true))
        return;
    reconnect();
}

// The fields' server becomes current; a server whose settings are known
// is shown as it is, without a datagram; the current one again reconnects.
void MainBar::connectChannels()
{
    const QString host = ui->txtServer->text();
    const QString port = ui->txtPort->text();
    if (link().isAt(host, port)) {
        reconnect();
        return;
    }
    fleet.switchTo(host, port);
    // Known: shown as it is, its channels opened again if they were closed.
    if (link().state().settingsRead()) {
        link().resume();
        return;
    }
    reconnect();
}

void MainBar::reconnect()
{
    opening.emplace();
    expandProgress->show(
        tr("Still running: looking up %1 and opening the channels").arg(link().address()));
    unreachable = false;
    showLamp(LampStatus::reading(link().address()));
    // The store may take its time (a locked keyring asks its user); the bar
    // is on screen meanwhile. Only this server's own password is ever sent.
    link().fetchPassword(binding->context(), [this] {
        showPassword();
        // Cancels a read-back still running; it starts again once this is done.
        link().open();
    });
}

void MainBar::onChannelsOpened()
{
    opening.reset();
    ui->txtServer->setPalette(connectedPalette(serverFieldPalette));
    // A server whose settings are known needs no read-back.
    if (link().state().settingsRead()) {
        expandProgress->end();
        return;
    }
    readServerSettings();
}

void MainBar::onOpenFailed(OpenFailure reason)
{
    opening.reset();
    unreachable = true;
    showLamp(LampStatus::unreachable(link().address(), reason));
    ErrorBox::showOpenFailure(this, asSentence(openFailureText(reason)));
    // The read-back runs all the same; it goes nowhere.
    readServerSettings();
}

void MainBar::readServerSettings()
{
    readBack->start();
}

void MainBar::showLamp(const LampStatus& status)
{
    const LampStatus described = status.withServer(
        session().profile().name.toString(), link().state().publicStatus(), session().currentMap());
    const QString& storeRefusal = link().storeRefusal();
    const LampStatus shown =
        storeRefusal.isEmpty() ? described : described.withStoreRefusal(storeRefusal);
    lampShown = shown;
    // What the server holds for its restart stays said in every state.
    lampNote = pendingShown;
    ui->Led->showStatus(shown);
    showLampText(shown.withNote(lampNote).toolTip());
}

void MainBar::showLampText(const QString& text)
{
    ui->Led->setStateText(historyOff.isEmpty() ? text : text + u'\n' + historyOff);
}

void MainBar::showCommandFailure(const QString& reason)
{
    if (!lampShown)
        return;
    lampNote = reason;
    showLampText(lampShown->withNote(reason).toolTip());
}

void MainBar::noteHistoryOff(const QString& message)
{
    historyOff = message;
    consoleRecord->showNote(message);
    if (lampShown)
        showLampText(lampShown->withNote(lampNote).toolTip());
}

void MainBar::noteInConsole(const QString& message)
{
    consoleRecord->showNote(message);
}

void MainBar::noteWatchedNameJoined(const QString& addressKey, const QString& name)
{
    tray->notices().tellWatchedJoin(addressKey, name);
}

// The state stays; what the server told of itself since is shown.
void MainBar::followReported()
{
    if (!lampShown)
        return;
    lampShown = lampShown->withServer(session().profile().name.toString(),
                                      link().state().publicStatus(), session().currentMap());
    showLampText(lampShown->withNote(lampNote).toolTip());
}

void MainBar::clearCommandFailure(const QString& variable)
{
    // A note names its variable first ("scr_killcam: ..."); a later write
    // of it that the server took makes the note stale.
    if (!lampShown || !lampNote.startsWith(variable + u':'))
        return;
    lampNote.clear();
    showLampText(lampShown->toolTip());
}

void MainBar::reportSettingsFailures()
{
    // A change the file did not take is said where the user looks, never dropped.
    connect(&settings, &SettingsDocument::writeFailed, this, [this](const QString& message) {
        consoleRecord->showNote(message);
        showCommandFailure(message);
    });
}

void MainBar::onReadBackFinished()
{
    // The lamp keeps why the channels could not be opened: the read-back
    // went nowhere, so it has nothing to add; nor after the session stopped
    // talking.
    if (!unreachable && session().haltReason().isEmpty()) {
        const LampStatus outcome = readBack->outcome(link().address());
        if (outcome.state() == LampStatus::State::Connected)
            link().keepAcceptedPassword();
        showLamp(outcome);
    }
    expandProgress->end();
}

void MainBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Queued, so the bar is drawn before anything else starts. The frame is
    // known only once shown.
    QTimer::singleShot(0, this, &MainBar::startUp);
    QTimer::singleShot(0, this, &MainBar::placeAtTopEdge);
}

void MainBar::collapse()
{
    setFixedSize(CollapsedSize);
    placeAtTopEdge();
}

void MainBar::expand()
{
    closeTimer->start();
    idleTicks = 0;
    setFixedSize(ExpandedSize);
}

void MainBar::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The window manager tells the frame's size only once the bar is shown.
    if (captionHeight() != placedCaptionHeight)
        placeAtTopEdge();
}

void MainBar::placeAtTopEdge()
{
    // The caption bar goes above the screen, so the top row of controls sits
    // right at the top edge.
    placedCaptionHeight = captionHeight();
    move(0, -placedCaptionHeight);
}

int MainBar::captionHeight() const
{
    return geometry().top() - frameGeometry().top();
}

void MainBar::onIdleTick()
{
    if (activity->inUse()) {
        // Held, not counted; after the console button the bar still goes
        // at the first tick it is left alone.
        if (idleTicks < IdleTicksBeforeCollapse)
            idleTicks = 0;
        return;
    }
    if (++idleTicks >= IdleTicksBeforeCollapse) {
        collapse();
        closeTimer->stop();
    }
}

void MainBar::showConsole()
{
    // Minimised, it would stay out of reach: there may be no task bar.
    ConsoleWindow& shown = consoleWindow();
    shown.setWindowState(shown.windowState() & ~Qt::WindowMinimized);
    shown.show();
    shown.raise();
    shown.activateWindow();
    idleTicks = IdleTicksBeforeCollapse;
}
