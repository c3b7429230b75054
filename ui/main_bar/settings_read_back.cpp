// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/settings_read_back.h"

#include "link/game_type.h"
#include "link/option_variable.h"
#include "link/reply_text.h"
#include "link/server_session.h"
#include "ui/dialogs/game_type_dialog.h"
#include "ui/main_bar/bar_dialogs.h"

#include <QComboBox>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The options are asked in the table's order; the status query comes last.
constexpr qsizetype StepCount = std::ssize(OptionVariables) + 1;
constexpr qsizetype MapStep = StepCount - 1;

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
    latestAnswer.reset();
    mapRead.clear();
    readNext();
}

void SettingsReadBack::readNext()
{
    if (nextStep == StepCount) {
        finishedAt = QTime::currentTime();
        running = false;
        Q_EMIT finished();
        return;
    }
    const qsizetype step = nextStep++;
    Q_EMIT stepStarted(nextStep, StepCount);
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
    if (step == MapStep)
        session.readMap(this, shown);
    else
        session.read(OptionVariables.at(static_cast<std::size_t>(step)).variable, this, shown);
}

LampStatus SettingsReadBack::outcome(const QString& server) const
{
    return LampStatus::afterReadBack(server, latestAnswer, mapRead, finishedAt);
}

void SettingsReadBack::show(qsizetype step, const QString& line)
{
    if (step == MapStep)
        return showStatus(line);
    // A refusal or a variable the server does not have reports no value.
    if (!line.contains(u"is:"))
        return;
    switch (OptionVariables.at(static_cast<std::size_t>(step)).option) {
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
    const QString code = cvarValueOf(line);
    for (std::size_t entry = 0; entry < GameTypes.size(); ++entry) {
        if (GameTypes[entry].code.compare(code, Qt::CaseInsensitive) == 0) {
            dialogs.gameType().selectEntry(static_cast<int>(entry));
            return;
        }
    }
}

void SettingsReadBack::showMode(QComboBox& list, const QString& line)
{
    const int entry = wholeNumberOf(line);
    if (entry < 0 || entry >= list.count())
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
