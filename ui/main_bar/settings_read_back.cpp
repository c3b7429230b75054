// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/settings_read_back.h"

#include "link/reply_text.h"
#include "link/server_session.h"
#include "ui/dialogs/game_type_dialog.h"
#include "ui/main_bar/bar_dialogs.h"

#include <QComboBox>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The first line of a status answer starts with "map: ".
constexpr qsizetype MapPrefixLength = 5;

int wholeNumberOf(const QString& line)
{
    // Values beyond int are no state of any control anyway.
    return static_cast<int>(numberAtStart(cvarValueOf(line), std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max()));
}

} // namespace

SettingsReadBack::SettingsReadBack(ServerSession& serverSession, BarDialogs& barDialogs,
                                   const OptionControls& optionControls, QObject* parent)
    : QObject(parent)
    , session(serverSession)
    , dialogs(barDialogs)
    , controls(optionControls)
{}

void SettingsReadBack::start()
{
    nextStep = 0;
    running = true;
    // The options are asked in the profile's order; the status query comes
    // last.
    options.clear();
    for (const GameProfile::Option& option : session.profile().options) {
        if (!option.variable.isEmpty())
            options.append(option);
    }
    dialogs.gameType().setGameTypes(session.profile().gameTypes);
    latestAnswer.reset();
    mapRead.clear();
    readNext();
}

void SettingsReadBack::readNext()
{
    if (nextStep == stepCount()) {
        finishedAt = QTime::currentTime();
        running = false;
        Q_EMIT finished();
        return;
    }
    const qsizetype step = nextStep++;
    Q_EMIT stepStarted(nextStep, stepCount());
    const auto shown = [this, step](const QueryReply& reply) {
        if (reply.outcome == QueryReply::Outcome::Cancelled) {
            running = false;
            return;
        }
        if (reply.answered()) {
            latestAnswer = refusalIn(reply.firstLine);
            show(step, reply.firstLine);
        }
        readNext();
    };
    if (step == options.size())
        session.readMap(this, shown);
    else
        session.read(options.at(step).variable, this, shown);
}

LampStatus SettingsReadBack::outcome(const QString& server) const
{
    return LampStatus::afterReadBack(server, latestAnswer, mapRead, finishedAt);
}

void SettingsReadBack::show(qsizetype step, const QString& line)
{
    if (step == options.size())
        return showStatus(line);
    // A refusal or a variable the server does not have reports no value.
    if (!line.contains(u"is:"))
        return;
    switch (options.at(step).option) {
    case ServerOption::GameType:
        showGameType(line);
        break;
    case ServerOption::FriendlyFire:
        showMode(*controls.cmbFF, line);
        break;
    case ServerOption::TeamBalance:
        showMode(*controls.cmbTb, line);
        break;
    case ServerOption::KillCam:
        showSwitchState(*controls.cmdKillCam, wholeNumberOf(line));
        break;
    case ServerOption::FreeLook:
        showSwitchState(*controls.cmdFL, wholeNumberOf(line));
        break;
    case ServerOption::SpectateEnemy:
        showSwitchState(*controls.cmdEs, wholeNumberOf(line));
        break;
    }
}

void SettingsReadBack::showGameType(const QString& line)
{
    dialogs.gameType().selectCode(cvarValueOf(line));
}

void SettingsReadBack::showMode(QComboBox& list, const QString& line)
{
    // The value as the game writes it, or read as a number the way the
    // server reads it ("2.0" is mode 2).
    int entry = list.findData(cvarValueOf(line));
    if (entry < 0)
        entry = list.findData(QString::number(wholeNumberOf(line)));
    if (entry < 0)
        return;
    // A programmatic selection emits no activated(), so nothing is sent.
    showModeEntry(list, entry);
}

void SettingsReadBack::showStatus(const QString& line)
{
    if (refusalIn(line) != RconRefusal::None) {
        session.setCurrentMap({});
        return;
    }
    mapRead = line.mid(MapPrefixLength);
    session.setCurrentMap(mapRead);
}
