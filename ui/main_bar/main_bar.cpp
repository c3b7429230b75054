#include "ui/main_bar/main_bar.h"

#include "app/globals.h"
#include "link/channels.h"
#include "link/query_engine.h"
#include "settings/settings_file.h"
#include "ui/common/busy_pointer.h"
#include "ui/common/error_box.h"
#include "ui/common/fonts.h"
#include "ui/common/logo.h"
#include "ui/common/twips.h"
#include "ui/common/window_routines.h"
#include "ui/console/console_window.h"
#include "ui/main_bar/bar_dialogs.h"
#include "ui/main_bar/connection_fields.h"
#include "ui/main_bar/home_page.h"
#include "ui/main_bar/limits_workflow.h"
#include "ui/main_bar/option_commands.h"
#include "ui/main_bar/settings_read_back.h"
#include "ui/main_bar/status_lamp.h"
#include "ui_main_bar.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Client sizes: the 300 twips of the caption bar lie above the screen's top
// edge and are not part of them.
const QSize CollapsedSize(Twips(1400), Twips(630 - 300));
const QSize ExpandedSize(Twips(2670), Twips(4380 - 300));

constexpr int IdleTickMs = 1000;
constexpr qint16 IdleTicksBeforeCollapse = 10;

constexpr QColor ServerFieldConnected{255, 0, 0};

} // namespace

MainBar::MainBar(const SettingsLocation& location, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::MainBar>())
    , channels(new ServerChannels(this))
    , engine(new QueryEngine(*channels, this))
    , closeTimer(new QTimer(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    SetTopmost(this);
    setMouseTracking(true);
    ui->lineOptions->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->imgTesk->setPixmap(ProductLogo());

    AppFolder = location.folder;
    dialogs = std::make_unique<BarDialogs>(*this, location);

    const ConnectionFields fields{ui->txtServer, ui->txtPort, ui->txtPassword};
    WriteThroughChanges(fields, Settings::FilePath(AppFolder));
    FillFromSettings(fields, Settings::FilePath(AppFolder));
    IsConnected = false;
    collapse();
    GameTypeCodes = StandardGameTypeCodes();

    QButtonGroup* cmdMaps =
        makeButtonGroup(u"cmdMaps"_s, {ui->cmdMaps_0, ui->cmdMaps_1, ui->cmdMaps_2});
    const OptionControls options{
        makeButtonGroup(u"cmdKillCam"_s, {ui->cmdKillCam_0, ui->cmdKillCam_1}),
        makeButtonGroup(u"cmdFL"_s, {ui->cmdFL_0, ui->cmdFL_1}),
        makeButtonGroup(u"cmdEs"_s, {ui->cmdEs_0, ui->cmdEs_1}),
        ui->cmbFF,
        ui->cmbTb,
    };
    ui->cmdTimeLimit->setFont(SmallFont());
    ui->cmbFF->setFont(SmallFont());
    ui->cmbTb->setFont(SmallFont());

    const auto password = [this] {
        return currentPassword();
    };
    readBack = std::make_unique<SettingsReadBack>(*engine, password, *dialogs, options);
    limits = std::make_unique<LimitsWorkflow>(*channels, *engine, password, *dialogs,
                                              *ui->cmdTimeLimit, *ui->cmdCommands);
    new OptionCommands(*channels, password, *dialogs, *cmdMaps, options, this);

    closeTimer->setInterval(IdleTickMs);
    connect(closeTimer, &QTimer::timeout, this, &MainBar::onIdleTick);
    connect(channels, &ServerChannels::openFailed, this,
            [this] { ErrorBox::ShowOpenFailure(this); });
    // The console exists from the first status answer on, so it sees them all.
    connect(channels, &ServerChannels::statusReply, this,
            [this](const QString& datagram) { console().onStatusReply(datagram); });
    connect(ui->cmdCommands, &QPushButton::clicked, this, &MainBar::expand);
    connect(ui->cmdClose, &QPushButton::clicked, this, &MainBar::endProgram);
    connect(ui->cmdReconnect, &QPushButton::clicked, this, &MainBar::reconnect);
    connect(ui->cmdClip, &QPushButton::clicked, this, [fields] { ImportClipboardAddress(fields); });
    connect(ui->cmdConsole, &QPushButton::clicked, this, &MainBar::showConsole);
    connect(ui->cmdTimeLimit, &QPushButton::clicked, this, [this] { limits->run(); });
    connect(ui->imgTesk, &LogoLabel::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(HomePage.toString())); });

    connectChannels();
}

MainBar::~MainBar() = default;

QButtonGroup* MainBar::makeButtonGroup(const QString& name, const QList<QPushButton*>& buttons)
{
    auto* group = new QButtonGroup(this);
    group->setObjectName(name);
    for (int index = 0; index < buttons.size(); ++index) {
        buttons[index]->setFont(SmallFont());
        group->addButton(buttons[index], index);
    }
    return group;
}

void MainBar::endProgram()
{
    // Code interrupted by the exit (a waiting query, the limits workflow)
    // still runs to its end, but with the channels closed nothing more
    // reaches the server.
    channels->close(ServerChannels::Channel::Query);
    channels->close(ServerChannels::Channel::Status);
    // exit(), not quit(): quit() first asks every window to close, and the
    // console refuses to.
    QCoreApplication::exit(0);
}

void MainBar::closeEvent(QCloseEvent* event)
{
    endProgram();
    QWidget::closeEvent(event);
}

void MainBar::connectChannels()
{
    const BusyPointer busy;
    if (channels->OpenChannels(ui->txtServer->text(), ui->txtPort->text())) {
        ui->Led->setColor(StatusLamp::BrightGreen);
        QPalette palette = ui->txtServer->palette();
        palette.setColor(QPalette::Base, ServerFieldConnected);
        palette.setColor(QPalette::Text, Qt::white);
        ui->txtServer->setPalette(palette);
    }
}

void MainBar::readServerSettings()
{
    readBack->queryAll();
    if (CurrentMap.isEmpty())
        ui->Led->setColor(StatusLamp::DarkGreen);
    ui->cmdCommands->setEnabled(true);
}

void MainBar::readServerSettingsOnce()
{
    if (settingsRead)
        return;
    settingsRead = true;
    readServerSettings();
}

void MainBar::reconnect()
{
    channels->close(ServerChannels::Channel::Query);
    channels->close(ServerChannels::Channel::Status);
    connectChannels();
    readServerSettings();
}

void MainBar::changeEvent(QEvent* event)
{
    // Queued, so the read-back's waiting does not run inside the event.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !settingsRead)
        QTimer::singleShot(0, this, &MainBar::readServerSettingsOnce);
    QWidget::changeEvent(event);
}

void MainBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Without a window manager the bar is never activated; the first showing
    // starts the read-back then. The frame is known only once shown.
    QTimer::singleShot(0, this, &MainBar::readServerSettingsOnce);
    QTimer::singleShot(0, this, &MainBar::placeAtTopEdge);
}

void MainBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!childAt(event->position().toPoint()))
        idleTicks = 0;
    QWidget::mouseMoveEvent(event);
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
    ++idleTicks;
    if (idleTicks >= IdleTicksBeforeCollapse) {
        collapse();
        closeTimer->stop();
    }
}

void MainBar::showConsole()
{
    ConsoleWindow& window = console();
    // Minimised, it would stay out of reach: there may be no task bar.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
    idleTicks = IdleTicksBeforeCollapse;
}

ConsoleWindow& MainBar::console()
{
    if (!consoleWindow)
        consoleWindow = new ConsoleWindow(
            *channels, [this] { return currentPassword(); }, this);
    return *consoleWindow;
}

QString MainBar::currentPassword() const
{
    return ui->txtPassword->text();
}
