// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/status_reader.h"

#include <QString>
#include <QWidget>

#include <memory>

class AllServersSender;
class BanListWindow;
class ConsoleRecord;
class CommandHistory;
class LinkBinding;
class QButtonGroup;
class QTimer;
class ServerFleet;
class ServerLink;
class ServerSession;
class SettingsDocument;
struct GameProfile;

namespace Ui {
class ConsoleWindow;
}

// Free commands, chat messages, the current server's text output, its
// player table and the action log. The output and the log are a record's
// (ConsoleRecord), which keeps them while the window is away or not built
// yet; a switch of server shows the other server's table at once, and
// everything is sent to it.
class ConsoleWindow : public QWidget {
    Q_OBJECT

public:
    // The console shows what the current server's watch runs and logs the
    // removals of every server's; settings keep whether the player menu asks
    // before a ban.
    ConsoleWindow(ConsoleRecord& record, ServerFleet& fleet, SettingsDocument& settings,
                  QWidget* parent = nullptr);
    // The same with a record of its own, from now on.
    ConsoleWindow(ServerFleet& fleet, SettingsDocument& settings, QWidget* parent = nullptr);
    ~ConsoleWindow() override;

    // A status-channel datagram no request took, which the console takes
    // from the session itself: its text, without the header line, is
    // appended to the output.
    void onStatusReply(const QString& datagram);

    // A line of the program's own at the end of the output.
    void showNote(const QString& line);

Q_SIGNALS:
    // The buttons of the watch's windows, which live elsewhere.
    void messagesWindowWanted();
    void pingWatchWindowWanted();
    // The Players window, searching for text (a row's guid or name), or as
    // it was left for an empty text.
    void playersWindowWanted(const QString& text);
    // The server refused a player action, shown in the output; reason in words.
    void actionRefused(const QString& reason);

protected:
    // Only "CLOSE" puts the console away.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setUpForm();
    void setUpOutputFields();
    void groupPlayerButtons(SettingsDocument& settings);
    void connectCommands();
    void connectWatch();
    void bind(ServerLink& link, QObject& context);
    ServerSession& session() const;
    void sendCommand();
    void say();
    void getPlayers();
    void requestPlayerList();
    void runPlayerAction(int index);
    void showGameActions(const GameProfile& profile);
    void showBanList();
    void showWatchState();

    std::unique_ptr<Ui::ConsoleWindow> ui;
    ConsoleRecord& record;
    QButtonGroup* cmdUserCommand;
    ServerFleet& fleet;
    LinkBinding* binding = nullptr;
    // From when a command leaves until a status datagram comes; running out
    // says that none did.
    QTimer* answerWait = nullptr;
    CommandHistory* history;
    // Made at its first showing.
    BanListWindow* banList = nullptr;
    AllServersSender* allServers = nullptr;
};
