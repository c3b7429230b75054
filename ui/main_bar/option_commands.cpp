// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/option_commands.h"

#include "fleet/link_binding.h"
#include "fleet/server_link.h"
#include "fleet/server_options.h"
#include "fleet/server_state.h"
#include "link/server_session.h"
#include "link/verdict.h"
#include "ui/dialogs/game_type_dialog.h"
#include "ui/dialogs/map_dialog.h"
#include "ui/main_bar/bar_dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <optional>

namespace {

// Turns the user's clicks and picks into commands for the current server and shows what that
// server reports back in the controls. The function given to the LinkBinding fills the controls
// from a link's game profile, puts the state's values in, then listens for changes of either. An
// option write marks its control as awaiting, and its verdict puts the state's value back. Map
// commands and the game type start in runMapCommand(), the latter as a write followed by a
// restart. Every verdict ends in report(), which turns it into signals.
enum MapCommand { ChangeMap = 0, ChangeGameType = 1, RestartMap = 2 };

} // namespace

// The dialogs are held by reference and must outlive this object; the controls are copied.
OptionCommands::OptionCommands(ServerFleet& fleet, BarDialogs& barDialogs, QButtonGroup& cmdMaps,
                               const OptionControls& optionControls, QObject* parent)
    : QObject(parent)
    , dialogs(barDialogs)
    , controls(optionControls)
{
    connect(&cmdMaps, &QButtonGroup::idClicked, this, &OptionCommands::runMapCommand);
    for (const OptionControl& control : controls)
        connectControl(control);
    // The profile comes before the state: filling a mode list leaves it with no current entry, so
    // values shown earlier would be lost. With bound as their context, the connections end when it
    // is destroyed.
    binding = new LinkBinding(fleet, *this, [this](ServerLink& link, QObject& bound) {
        showProfileOptions(controls, link.session().profile());
        showState();
        connect(&link.session(), &ServerSession::profileChanged, &bound, [this, &link] {
            showProfileOptions(controls, link.session().profile());
            showState();
        });
        connect(&link.state(), &ServerState::optionsChanged, &bound, [this] { showState(); });
    });
    // A separate step after the assignment, because showState() reads binding and must not run
    // before it is set.
    binding->follow();
}

ServerSession& OptionCommands::session() const
{
    // Looked up at each call and not kept, since the current link can change.
    return binding->link().session();
}

QObject* OptionCommands::context() const
{
    return binding->context();
}

void OptionCommands::connectControl(const OptionControl& control)
{
    // Held by value in the connections below, as it is used long after this call returns. Here
    // entry is only for display, and value is what gets sent.
    const auto write = [this, control](int entry, const QString& value) {
        showOptionAwaited(control, entry);
        writeServerOption(binding->link(), control.option, value, context(),
                          [this, control](const Verdict& verdict) {
                              // The server's value again, whatever it took.
                              showOptionValue(control,
                                              binding->link().state().optionValue(control.option));
                              report(verdict);
                          });
    };
    // A button's id is both its state and the value sent: a click on id 1 writes "1".
    if (control.pair) {
        connect(control.pair, &QButtonGroup::idClicked, this,
                [write](int state) { write(state, QString::number(state)); });
        return;
    }
    // activated() comes from the user's picks only, never from setCurrentIndex().
    control.list->installEventFilter(this);
    // Without a pair the control must have a list, and an editable one, or lineEdit() would be
    // null. Both widgets are filtered, so the key is caught whichever of them receives it.
    control.list->lineEdit()->installEventFilter(this);
    connect(control.list, &QComboBox::activated, this,
            [write, list = control.list](int entry) { write(entry, modeValueOf(*list, entry)); });
}

void OptionCommands::showState()
{
    const ServerLink& link = binding->link();
    const ServerState& state = link.state();
    const GameProfile& profile = link.session().profile();
    // A latched "4" wins over a reported "0"; with neither, the code selected is empty.
    GameTypeDialog& gameType = dialogs.gameType();
    gameType.setGameTypes(profile.gameTypes);
    // The type the server will run once restarted is the one to offer.
    gameType.selectCode(state.latchedGameType().value_or(
        state.optionValue(ServerOption::GameType).value_or(QString())));
    // The controls of an option the game lacks stay as the profile left them.
    for (const OptionControl& control : controls) {
        const GameProfile::Option* option = profile.option(control.option);
        if (option && !option->variable.isEmpty())
            showOptionValue(control, state.optionValue(control.option));
    }
}

bool OptionCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the keypad's. Returning true ends the event here,
        // before the watched widget handles it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

// The index is the button's id in the group, so the ids must match MapCommand; others do nothing.
void OptionCommands::runMapCommand(int index)
{
    switch (index) {
    case ChangeMap: {
        MapDialog& dialog = dialogs.map();
        dialog.ask(context(), [this, &dialog](bool confirmed) {
            if (!confirmed)
                return;
            const auto reported = [this](const Verdict& verdict) {
                report(verdict);
            };
            // A refusal is returned at once and has no verdict, so it is emitted directly.
            if (const std::optional<QString> refusal =
                    session().changeMap(dialog.chosenMap(), context(), reported))
                Q_EMIT failed(*refusal);
        });
        break;
    }
    case ChangeGameType: {
        GameTypeDialog& dialog = dialogs.gameType();
        dialog.ask(context(), [this, &dialog](bool confirmed) {
            if (confirmed)
                changeGameType(dialog.chosenCode());
        });
        break;
    }
    case RestartMap:
        session().restartMap(context(), [this](const Verdict& verdict) { report(verdict); });
        break;
    default:
        break;
    }
}

void OptionCommands::changeGameType(const QString& code)
{
    // The restart goes out once the server has the new type, so the type
    // takes effect; without it a restart would change nothing.
    writeServerOption(
        binding->link(), ServerOption::GameType, code, context(), [this](const Verdict& verdict) {
            report(verdict);
            if (!verdict.accepted())
                return;
            if (verdict.pendingRestart)
                Q_EMIT pendingChanged(pendingLineOf(binding->link()));
            // The flag is copied because the verdict is only a reference, while the restart's
            // answer comes later.
            session().restartMap(context(),
                                 [this, pending = verdict.pendingRestart](const Verdict& restart) {
                                     report(restart);
                                     // Done even when the restart failed: the line then follows
                                     // from what the state holds.
                                     if (pending)
                                         followRestart();
                                 });
        });
}

QString OptionCommands::pendingLineOf(const ServerLink& link)
{
    const std::optional<QString>& latched = link.state().latchedGameType();
    const GameProfile::Option* gameType = link.session().profile().option(ServerOption::GameType);
    if (!latched || !gameType)
        return {};
    // Both values go into one arg() call, so a "%1" inside the latched value is not replaced in
    // turn.
    return tr("%1: \"%2\" pending, from the next map restart")
        .arg(gameType->variable.toString(), *latched);
}

void OptionCommands::followRestart()
{
    // Asked after the restart: the value the server runs with now.
    readServerOption(binding->link(), ServerOption::GameType, context(),
                     [this](const QueryReply& reply) {
                         // The line is built from the link's state, not from the reply; without an
                         // answer the last line told stands.
                         if (reply.answered())
                             Q_EMIT pendingChanged(pendingLineOf(binding->link()));
                     });
}

void OptionCommands::report(const Verdict& verdict)
{
    // The two checks are independent: an accepted verdict that also has a reason emits accepted()
    // and then failed().
    if (verdict.accepted())
        Q_EMIT accepted(verdict.word);
    const QString reason = verdict.reason();
    if (!reason.isEmpty())
        Q_EMIT failed(reason);
}
