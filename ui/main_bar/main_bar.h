// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings_location.h"
#include "ui/common/busy_pointer.h"
#include "ui/main_bar/lamp_status.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class BarActivity;
class BarDialogs;
class ConsoleRecord;
struct ConnectionFields;
class LimitsWorkflow;
class LinkBinding;
class OptionCommands;
class ProgressTip;
class QButtonGroup;
class QTimer;
class ServerFleet;
class ServerLink;
class ServerSession;
class SettingsDocument;
class SettingsReadBack;
class TrayIcon;
class VisibleFocusChain;
class ConsoleWindow;
enum class OpenFailure;

namespace Ui {
class MainBar;
}

// The program's start-up window: a small always-on-top bar in the top-left
// corner that drops down into the connection fields and the server options.
// It lives for the whole run and shows the fleet's current server: at its
// first showing it asks for that server's saved password, then opens the
// channels and reads the server's settings. Another server in the fields
// makes that server's link current; the bar shows what is known of it at
// once and reads its settings only when nothing is.
class MainBar : public QWidget {
    Q_OBJECT
public:
    // Every setting is read from and written to settings, the file in
    // location's folder.
    MainBar(ServerFleet& fleet, SettingsDocument& settings, const SettingsLocation& location,
            QWidget* parent = nullptr);
    ~MainBar() override;

    // The player history is not kept this run: said once in the console
    // and kept in the lamp's tooltip.
    void noteHistoryOff(const QString& message);
    // A line of the program's own in the console.
    void noteInConsole(const QString& message);
    // The console window, built hidden at the first call: until then its
    // output and log are kept without a window.
    ConsoleWindow& consoleWindow();
    // A watched name came onto the server at addressKey: told by the tray.
    void noteWatchedNameJoined(const QString& addressKey, const QString& name);

Q_SIGNALS:
    // From the bar's menu or the console: the Players window, searching for
    // text, or as it was left for an empty text.
    void playersWindowWanted(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // The bar is never closed on its own: closing it ends the program.
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpForm();
    ConnectionFields connectionFields() const;
    void setUpConnectionFields();
    void setUpServerOptions();
    void setUpConsole();
    void bindLink(ServerLink& link, QObject& context);
    void connectSession();
    void connectButtons();
    void watchUse();
    QButtonGroup* makeButtonGroup(const QString& name, const QList<class QPushButton*>& buttons);
    void startUp();
    void connectChannels();
    void reconnect();
    void showPassword();
    void onChannelsOpened();
    void onOpenFailed(OpenFailure reason);
    void endProgram();
    void readServerSettings();
    void onReadBackFinished();
    ServerLink& link() const;
    ServerSession& session() const;
    void showLamp(const LampStatus& status);
    void showLampText(const QString& text);
    // One line below the lamp's state (why a command failed, a value pending
    // a restart); empty takes it away.
    void showCommandFailure(const QString& reason);
    void followReported();
    void followPending();
    void clearCommandFailure(const QString& variable);
    void reportSettingsFailures();
    void collapse();
    void expand();
    void placeAtTopEdge();
    int captionHeight() const;
    void onIdleTick();
    void showConsole();
    void tellRefusal(const QString& reason);

    std::unique_ptr<Ui::MainBar> ui;
    ServerFleet& fleet;
    LinkBinding* binding = nullptr;
    SettingsDocument& settings;
    std::unique_ptr<BarDialogs> dialogs;
    // What the start-up or a reconnect still runs, in the tooltip of "C".
    std::unique_ptr<ProgressTip> expandProgress;
    SettingsReadBack* readBack = nullptr;
    LimitsWorkflow* limits = nullptr;
    OptionCommands* optionCommands = nullptr;
    QTimer* closeTimer;
    BarActivity* activity = nullptr;
    VisibleFocusChain* focusChain = nullptr;
    ConsoleRecord* consoleRecord = nullptr;
    // Made at its first showing.
    ConsoleWindow* console = nullptr;
    TrayIcon* tray = nullptr;
    // The host field's colours while not connected.
    QPalette serverFieldPalette;
    // Why the player history is not kept, for the lamp's tooltip.
    QString historyOff;
    // While a host name is looked up and the channels opened.
    std::optional<BusyPointer> opening;
    // What the lamp shows, without a command's failure.
    std::optional<LampStatus> lampShown;
    // The line below it, until the lamp shows another state.
    QString lampNote;
    // The current server's pending game type as last told; empty for none.
    QString pendingShown;
    // From a failed open until the next open.
    bool unreachable = false;
    int placedCaptionHeight = -1;
    bool startedUp = false;
    qint16 idleTicks = 0;
};
