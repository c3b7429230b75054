// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/console/action_log_file.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class CommandHistory;
class QButtonGroup;
class QTimer;
class ServerSession;
class ServerWatch;

namespace Ui {
class ConsoleWindow;
}

// Free commands, chat messages, the server's text output, the player table
// and the action log. Created once and afterwards only hidden, so its output,
// log and table survive between showings.
class ConsoleWindow : public QWidget {
    Q_OBJECT

public:
    // currentPassword is asked at every packet, so an edit of the password
    // takes effect with the next one. The console shows what the server
    // watch runs and logs its removals; settingsFile keeps whether the player
    // menu asks before a ban.
    ConsoleWindow(ServerSession& session, std::function<QString()> currentPassword,
                  ServerWatch& watch, const QString& settingsFile, QWidget* parent = nullptr);
    ~ConsoleWindow() override;

    // Every datagram of the status channel, which the console takes from the
    // session itself: the answer to a player list request fills the table,
    // anything else is appended to the output.
    void onStatusReply(const QString& datagram);

    // A line of the program's own at the end of the output.
    void showNote(const QString& line);

Q_SIGNALS:
    // The buttons of the watch's windows, which live elsewhere.
    void messagesWindowWanted();
    void pingWatchWindowWanted();

protected:
    // Only "CLOSE" puts the console away.
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpForm();
    void setUpOutputFields();
    void groupPlayerButtons(const QString& settingsFile);
    void connectCommands();
    void connectWatch();
    void sendCommand();
    void say();
    void getPlayers();
    void requestPlayerList();
    void awaitAnswer();
    void runPlayerAction(int index);
    void logRemoval(QStringView entryText, QStringView name);
    void showWatchState();

    std::unique_ptr<Ui::ConsoleWindow> ui;
    QButtonGroup* cmdUserCommand;
    ServerSession& session;
    std::function<QString()> currentPassword;
    ServerWatch& watch;
    // From when a player list request leaves until the next status datagram.
    bool playersRequested = false;
    // From when a command or player list request leaves until a status
    // datagram comes; running out says that none did.
    QTimer* answerWait = nullptr;
    CommandHistory* history;
    ActionLogFile actionLog;
};
