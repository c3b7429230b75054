#include "ui/main_bar/option_commands.h"

#include "app/globals.h"
#include "link/channels.h"
#include "link/packets.h"
#include "link/reply_text.h"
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

OptionCommands::OptionCommands(ServerChannels& serverChannels, std::function<QString()> password,
                               BarDialogs& barDialogs, QButtonGroup& cmdMaps,
                               const OptionControls& controls, QObject* parent)
    : QObject(parent)
    , channels(serverChannels)
    , currentPassword(std::move(password))
    , dialogs(barDialogs)
{
    connect(&cmdMaps, &QButtonGroup::idClicked, this, &OptionCommands::runMapCommand);

    using SwitchPacket = QByteArray (*)(QStringView, int);
    const std::pair<QButtonGroup*, SwitchPacket> switches[] = {
        {controls.cmdKillCam, &Packets::SetKillCam},
        {controls.cmdFL, &Packets::SetFreeLook},
        {controls.cmdEs, &Packets::SetSpectateEnemy},
    };
    for (const auto& [pair, packet] : switches) {
        connect(pair, &QButtonGroup::idClicked, this, [this, pair, packet](int state) {
            send(packet(currentPassword(), state));
            ShowSwitchState(*pair, state);
        });
    }

    using ModePacket = QByteArray (*)(QStringView, QStringView);
    const std::pair<QComboBox*, ModePacket> modes[] = {
        {controls.cmbFF, &Packets::SetFriendlyFire},
        {controls.cmbTb, &Packets::SetTeamBalance},
    };
    // activated() comes from the user's picks only, never from setCurrentIndex().
    for (const auto& [list, packet] : modes) {
        list->installEventFilter(this);
        list->lineEdit()->installEventFilter(this);
        connect(list, &QComboBox::activated, this, [this, list, packet](int entry) {
            send(packet(currentPassword(), ModeOf(list->itemText(entry))));
            ShowModeEntry(*list, entry);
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
    DialogResult.clear();
    switch (index) {
    case ChangeMap:
        dialogs.map().exec();
        if (DialogResult != DialogCancelled)
            send(Packets::ChangeMap(currentPassword(), DialogResult));
        break;
    case ChangeGameType:
        dialogs.gameType().exec();
        if (DialogResult != DialogCancelled) {
            send(Packets::SetGameType(currentPassword(), DialogResult));
            send(Packets::MapRestart(currentPassword()));
        }
        break;
    case RestartMap:
        send(Packets::MapRestart(currentPassword()));
        break;
    default:
        break;
    }
}

void OptionCommands::send(const QByteArray& packet)
{
    channels.SendPacket(ServerChannels::Channel::Query, packet);
}
