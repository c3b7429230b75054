// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/settings_read_back.h"

#include "link/packets.h"
#include "link/reply_text.h"
#include "link/server_session.h"
#include "ui/dialogs/game_type_dialog.h"
#include "ui/main_bar/bar_dialogs.h"

#include <QComboBox>

#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

enum class Shown { GameType, FriendlyFire, KillCam, FreeLook, SpectateEnemy, TeamBalance, Map };

struct Step {
    Shown shown;
    // Empty for the status query.
    QStringView variable;
};

// The server is asked in this order; the status query comes last.
constexpr Step Steps[] = {
    {Shown::GameType, u"g_gametype"},
    {Shown::FriendlyFire, u"scr_friendlyfire"},
    {Shown::KillCam, u"scr_killcam"},
    {Shown::FreeLook, u"scr_freelook"},
    {Shown::SpectateEnemy, u"scr_spectateenemy"},
    {Shown::TeamBalance, u"scr_teambalance"},
    {Shown::Map, {}},
};

// The first line of a status answer starts with "map: ".
constexpr qsizetype MapPrefixLength = 5;

int WholeNumberOf(const QString& line)
{
    // Values beyond int are no state of any control anyway.
    return static_cast<int>(NumberAtStart(CvarValueOf(line), std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max()));
}

} // namespace

SettingsReadBack::SettingsReadBack(ServerSession& serverSession, std::function<QString()> password,
                                   BarDialogs& barDialogs, const OptionControls& optionControls,
                                   QObject* parent)
    : QObject(parent)
    , session(serverSession)
    , currentPassword(std::move(password))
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
    if (nextStep == std::ssize(Steps)) {
        finishedAt = QTime::currentTime();
        running = false;
        Q_EMIT finished();
        return;
    }
    const qsizetype step = nextStep++;
    Q_EMIT stepStarted(nextStep, std::ssize(Steps));
    const QStringView variable = Steps[step].variable;
    // The password as it is now, for each request.
    const QByteArray packet = variable.isEmpty()
                                  ? Packets::ReadStatus(currentPassword())
                                  : Packets::ReadVariable(currentPassword(), variable);
    session.QueryServer({packet, RequestKind::Read, variable.toString()}, this,
                        [this, step](const QueryReply& reply) {
                            if (reply.outcome == QueryReply::Outcome::Cancelled) {
                                running = false;
                                return;
                            }
                            if (reply.answered()) {
                                latestAnswer = RefusalIn(reply.firstLine);
                                show(step, reply.firstLine);
                            }
                            readNext();
                        });
}

LampStatus SettingsReadBack::outcome(const QString& server) const
{
    return LampStatus::afterReadBack(server, latestAnswer, mapRead, finishedAt);
}

void SettingsReadBack::show(qsizetype step, const QString& line)
{
    // A refusal or a variable the server does not have reports no value.
    if (Steps[step].shown != Shown::Map && !line.contains(u"is:"))
        return;
    switch (Steps[step].shown) {
    case Shown::GameType:
        showGameType(line);
        break;
    case Shown::FriendlyFire:
        showMode(*controls.cmbFF, line);
        break;
    case Shown::TeamBalance:
        showMode(*controls.cmbTb, line);
        break;
    case Shown::KillCam:
        ShowSwitchState(*controls.cmdKillCam, WholeNumberOf(line));
        break;
    case Shown::FreeLook:
        ShowSwitchState(*controls.cmdFL, WholeNumberOf(line));
        break;
    case Shown::SpectateEnemy:
        ShowSwitchState(*controls.cmdEs, WholeNumberOf(line));
        break;
    case Shown::Map:
        showStatus(line);
        break;
    }
}

void SettingsReadBack::showGameType(const QString& line)
{
    const QString code = CvarValueOf(line);
    const QStringList codes = ServerSession::GameTypeCodes();
    for (qsizetype entry = 0; entry < codes.size(); ++entry) {
        if (codes[entry].compare(code, Qt::CaseInsensitive) == 0) {
            dialogs.gameType().selectEntry(static_cast<int>(entry));
            return;
        }
    }
}

void SettingsReadBack::showMode(QComboBox& list, const QString& line)
{
    const int entry = WholeNumberOf(line);
    if (entry < 0 || entry >= list.count())
        return;
    // A programmatic selection emits no activated(), so nothing is sent.
    ShowModeEntry(list, entry);
}

void SettingsReadBack::showStatus(const QString& line)
{
    if (RefusalIn(line) != RconRefusal::None) {
        session.setCurrentMap({});
        return;
    }
    mapRead = line.mid(MapPrefixLength);
    session.setCurrentMap(mapRead);
}
