// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/packets.h"

#include "link/reply_text.h"

#include <algorithm>
#include <limits>

namespace {

QByteArray command(QStringView password, QStringView verb, QStringView argument)
{
    return Packets::build(password, QString(verb % u' ' % argument));
}

QByteArray quotedCommand(QStringView password, QStringView verb, QStringView argument)
{
    return Packets::build(password, QString(verb % u" \"" % argument % u'"'));
}

} // namespace

QByteArray Packets::encodeWire(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // One character per byte: a pair of surrogates is one character, so it
    // becomes a single "?".
    for (const char32_t codePoint : text.toUcs4())
        bytes.append(codePoint <= 0xFF ? static_cast<char>(codePoint) : '?');
    return bytes;
}

bool Packets::isLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

bool Packets::fitsOneRequest(QStringView password, QStringView command)
{
    return build(password, command).size() - PacketHeaderSize <= MaxRequestTextBytes;
}

QByteArray Packets::build(QStringView password, QStringView command)
{
    // Inserted exactly as given: the server has no escape for a quote.
    return QByteArray(PacketHeader, PacketHeaderSize) +
           encodeWire(QString(u"rcon \"" % password % u"\" " % command));
}

QByteArray Packets::freeCommand(QStringView password, QStringView text)
{
    return build(password, text);
}

QByteArray Packets::playerList(QStringView password)
{
    return build(password, u"status");
}

QByteArray Packets::kickPlayer(QStringView password, QStringView client)
{
    return command(password, u"clientkick", client);
}

QByteArray Packets::dumpPlayer(QStringView password, QStringView name)
{
    return quotedCommand(password, u"dumpuser", name);
}

QByteArray Packets::banPlayer(QStringView password, QStringView client)
{
    return command(password, u"banclient", client);
}

QByteArray Packets::tempBanPlayer(QStringView password, QStringView client)
{
    return command(password, u"tempbanclient", client);
}

QByteArray Packets::screenshotPlayer(QStringView password, QStringView client)
{
    const qint64 slot = numberAtStart(client, std::numeric_limits<qint32>::min(),
                                      std::numeric_limits<qint32>::max() - 1) +
                        1;
    return command(password, u"PB_SV_GetSs", QString::number(slot));
}

QByteArray Packets::screenshotAllPlayers(QStringView password)
{
    return build(password, u"pb_sv_getss");
}

QByteArray Packets::say(QStringView password, QStringView text)
{
    return command(password, u"say", text);
}

QByteArray Packets::changeMap(QStringView password, QStringView map)
{
    return quotedCommand(password, u"map", map);
}

QByteArray Packets::setGameType(QStringView password, QStringView code)
{
    return quotedCommand(password, u"g_gametype", code);
}

QByteArray Packets::mapRestart(QStringView password)
{
    return build(password, u"map_restart");
}

QByteArray Packets::setKillCam(QStringView password, int n)
{
    return quotedCommand(password, u"scr_killcam", QString::number(n));
}

QByteArray Packets::setFreeLook(QStringView password, int n)
{
    return quotedCommand(password, u"scr_freelook", QString::number(n));
}

QByteArray Packets::setSpectateEnemy(QStringView password, int n)
{
    return quotedCommand(password, u"scr_spectateenemy", QString::number(n));
}

QByteArray Packets::setFriendlyFire(QStringView password, QStringView n)
{
    return quotedCommand(password, u"scr_friendlyfire", n);
}

QByteArray Packets::setTeamBalance(QStringView password, QStringView n)
{
    return quotedCommand(password, u"scr_teambalance", n);
}

QByteArray Packets::setLimit(QStringView password, QStringView variable, QStringView value)
{
    return quotedCommand(password, variable, value);
}

QByteArray Packets::readVariable(QStringView password, QStringView variable)
{
    return build(password, variable);
}

QByteArray Packets::readStatus(QStringView password)
{
    return build(password, u"status");
}
