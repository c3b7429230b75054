// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/option_commands.h"

#include "link/packets.h"
#include "link/reply_text.h"
#include "link/server_session.h"
#include "ui/dialogs/game_type_dialog.h"
#include "ui/dialogs/map_dialog.h"
#include "ui/main_bar/bar_dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace {

enum MapCommand { ChangeMap = 0, ChangeGameType = 1, RestartMap = 2 };

// "2 - Reflective" stands for mode 2.
QString ModeOf(QString entryText)
{
    return SplitHead(entryText, u' ');
}

} // namespace

OptionCommands::OptionCommands(ServerSession& serverSession, std::function<QString()> password,
                               BarDialogs& barDialogs, QButtonGroup& cmdMaps,
                               const OptionControls& controls, QObject* parent)
    : QObject(parent)
    , session(serverSession)
    , currentPassword(std::move(password))
    , dialogs(barDialogs)
{
    connect(&cmdMaps, &QButtonGroup::idClicked, this, &OptionCommands::runMapCommand);
    connectSwitches(controls);
    connectModes(controls);
}

void OptionCommands::connectSwitches(const OptionControls& controls)
{
    using SwitchPacket = QByteArray (*)(QStringView, int);
    struct Switch {
        QButtonGroup* pair;
        SwitchPacket packet;
        QStringView variable;
    };
    const Switch switches[] = {
        {controls.cmdKillCam, &Packets::SetKillCam, u"scr_killcam"},
        {controls.cmdFL, &Packets::SetFreeLook, u"scr_freelook"},
        {controls.cmdEs, &Packets::SetSpectateEnemy, u"scr_spectateenemy"},
    };
    // Each entry is captured whole: Clang 14 cannot capture a structured binding.
    for (const Switch& entry : switches) {
        connect(entry.pair, &QButtonGroup::idClicked, this, [this, entry](int state) {
            write(entry.packet(currentPassword(), state), entry.variable);
            ShowSwitchState(*entry.pair, state);
        });
    }
}

void OptionCommands::connectModes(const OptionControls& controls)
{
    using ModePacket = QByteArray (*)(QStringView, QStringView);
    struct Mode {
        QComboBox* list;
        ModePacket packet;
        QStringView variable;
    };
    const Mode modes[] = {
        {controls.cmbFF, &Packets::SetFriendlyFire, u"scr_friendlyfire"},
        {controls.cmbTb, &Packets::SetTeamBalance, u"scr_teambalance"},
    };
    // activated() comes from the user's picks only, never from setCurrentIndex().
    for (const Mode& entry : modes) {
        entry.list->installEventFilter(this);
        entry.list->lineEdit()->installEventFilter(this);
        connect(entry.list, &QComboBox::activated, this, [this, entry](int index) {
            write(entry.packet(currentPassword(), ModeOf(entry.list->itemText(index))),
                  entry.variable);
            ShowModeEntry(*entry.list, index);
        });
    }
}

bool OptionCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void OptionCommands::runMapCommand(int index)
{
    switch (index) {
    case ChangeMap: {
        MapDialog& dialog = dialogs.map();
        dialog.ask(this, [this, &dialog](bool confirmed) {
            if (confirmed)
                send(Packets::ChangeMap(currentPassword(), dialog.chosenMap()));
        });
        break;
    }
    case ChangeGameType: {
        GameTypeDialog& dialog = dialogs.gameType();
        dialog.ask(this, [this, &dialog](bool confirmed) {
            if (!confirmed)
                return;
            // The restart goes out once the server has the new type, so the
            // type takes effect.
            write(Packets::SetGameType(currentPassword(), dialog.chosenCode()), u"g_gametype");
            send(Packets::MapRestart(currentPassword()));
        });
        break;
    }
    case RestartMap:
        send(Packets::MapRestart(currentPassword()));
        break;
    default:
        break;
    }
}

void OptionCommands::write(const QByteArray& packet, QStringView variable)
{
    session.QueryServer({packet, RequestKind::Write, variable.toString()}, this, {});
}

void OptionCommands::send(const QByteArray& packet)
{
    session.SendPacket(ServerSession::Channel::Query, packet);
}
