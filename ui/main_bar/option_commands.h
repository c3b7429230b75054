// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/main_bar/option_controls.h"

#include <QObject>
#include <QString>

#include <functional>

class BarDialogs;
class ServerSession;

// The option controls of the bar's panel: each click or pick queues its
// command on the query channel, in the order the user gave them.
class OptionCommands : public QObject {
    Q_OBJECT
public:
    OptionCommands(ServerSession& session, std::function<QString()> currentPassword,
                   BarDialogs& dialogs, QButtonGroup& cmdMaps, const OptionControls& controls,
                   QObject* parent = nullptr);

protected:
    // Enter in a mode list's text part would pick the entry typed there, but
    // typing never sends.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectSwitches(const OptionControls& controls);
    void connectModes(const OptionControls& controls);
    void runMapCommand(int index);
    // Writing a variable twice is harmless, so an unanswered write is sent
    // again; commands are sent once.
    void write(const QByteArray& packet, QStringView variable);
    void send(const QByteArray& packet);

    ServerSession& session;
    std::function<QString()> currentPassword;
    BarDialogs& dialogs;
};
