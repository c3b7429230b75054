// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/player_action.h"

#include "link/safe_text.h"

using namespace Qt::StringLiterals;

namespace {

QString clientSlot(const PlayerRecord& player)
{
    return QString::number(player.clientNum);
}

// The anti-cheat service numbers players from 1.
QString screenshotSlot(const PlayerRecord& player)
{
    return QString::number(static_cast<qint64>(player.clientNum) + 1);
}

} // namespace

QString playerActionCommand(PlayerAction action, const PlayerRecord& player)
{
    switch (action) {
    case PlayerAction::Kick:
        return u"clientkick "_s + clientSlot(player);
    case PlayerAction::Dump:
        return u"dumpuser \""_s + safeName(player.name) + u'"';
    case PlayerAction::Ban:
        return u"banclient "_s + clientSlot(player);
    case PlayerAction::TempBan:
        return u"tempbanclient "_s + clientSlot(player);
    case PlayerAction::Screenshot:
        return u"PB_SV_GetSs "_s + screenshotSlot(player);
    case PlayerAction::ScreenshotAll:
        break;
    }
    return u"pb_sv_getss"_s;
}
