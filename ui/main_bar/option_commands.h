// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/game_profile.h"
#include "ui/main_bar/option_controls.h"

#include <QObject>
#include <QString>

class BarDialogs;
class LinkBinding;
class ServerFleet;
class ServerLink;
class ServerSession;
struct Verdict;

// The option controls of the bar's panel and the game type dialog: they
// show what the current server's state holds (a switch of server shows the
// other server's at once, a value that server has not reported as none) and
// offer what its game has; each click or pick queues its command on its
// query channel, in the order the user gave them, and the value the server
// took becomes its state's. A control shows a new value only once the
// server has taken it; until then a switch shows neither state, and after
// anything else it shows the last value the server reported again.
class OptionCommands : public QObject {
    Q_OBJECT
public:
    OptionCommands(ServerFleet& fleet, BarDialogs& dialogs, QButtonGroup& cmdMaps,
                   const OptionControls& controls, QObject* parent = nullptr);

Q_SIGNALS:
    // Why a command did not take effect, in one line.
    void failed(const QString& reason);
    // A value the server holds for its next restart, in one line; empty
    // once the restart has made it the value the server runs with.
    void pendingChanged(const QString& line);
    // The server took a write of variable.
    void accepted(const QString& variable);

protected:
    // Enter in a mode list's text part would pick the entry typed there, but
    // typing never sends.
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // The line pendingChanged() gives for the link's latched game type; empty
    // when none is latched.
    static QString pendingLineOf(const ServerLink& link);

private:
    void connectControl(const OptionControl& control);
    // The current server's state in the controls and the game type dialog.
    void showState();
    void runMapCommand(int index);
    void changeGameType(const QString& code);
    ServerSession& session() const;
    // The answers go with the link: a switch of server drops them.
    QObject* context() const;
    void followRestart();
    void report(const Verdict& verdict);

    LinkBinding* binding;
    BarDialogs& dialogs;
    OptionControls controls;
};
