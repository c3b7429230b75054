// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/player_action.h"

#include "link/safe_text.h"

using namespace Qt::StringLiterals;

namespace {

QString ClientSlot(const PlayerRecord& player)
{
    return QString::number(player.clientNum);
}

// The anti-cheat service numbers players from 1.
QString ScreenshotSlot(const PlayerRecord& player)
{
    return QString::number(static_cast<qint64>(player.clientNum) + 1);
}

} // namespace

QString PlayerActionCommand(PlayerAction action, const PlayerRecord& player)
{
    switch (action) {
    case PlayerAction::Kick:
        return u"clientkick "_s + ClientSlot(player);
    case PlayerAction::Dump:
        return u"dumpuser \""_s + SafeName(player.name) + u'"';
    case PlayerAction::Ban:
        return u"banclient "_s + ClientSlot(player);
    case PlayerAction::TempBan:
        return u"tempbanclient "_s + ClientSlot(player);
    case PlayerAction::Screenshot:
        return u"PB_SV_GetSs "_s + ScreenshotSlot(player);
    case PlayerAction::ScreenshotAll:
        break;
    }
    return u"pb_sv_getss"_s;
}
