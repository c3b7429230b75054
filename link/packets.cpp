// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/packets.h"

#include "link/reply_text.h"

#include <algorithm>
#include <limits>

namespace {

QByteArray command(QStringView password, QStringView verb, QStringView argument)
{
    return Packets::Build(password, QString(verb % u' ' % argument));
}

QByteArray quotedCommand(QStringView password, QStringView verb, QStringView argument)
{
    return Packets::Build(password, QString(verb % u" \"" % argument % u'"'));
}

} // namespace

QByteArray Packets::EncodeWire(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // One character per byte: a pair of surrogates is one character, so it
    // becomes a single "?".
    for (const char32_t codePoint : text.toUcs4())
        bytes.append(codePoint <= 0xFF ? static_cast<char>(codePoint) : '?');
    return bytes;
}

bool Packets::IsLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

bool Packets::FitsOneRequest(QStringView password, QStringView command)
{
    return Build(password, command).size() - PacketHeaderSize <= MaxRequestTextBytes;
}

QByteArray Packets::Build(QStringView password, QStringView command)
{
    // Inserted exactly as given: the server has no escape for a quote.
    return QByteArray(PacketHeader, PacketHeaderSize) +
           EncodeWire(QString(u"rcon \"" % password % u"\" " % command));
}

QByteArray Packets::FreeCommand(QStringView password, QStringView text)
{
    return Build(password, text);
}

QByteArray Packets::PlayerList(QStringView password)
{
    return Build(password, u"status");
}

QByteArray Packets::KickPlayer(QStringView password, QStringView client)
{
    return command(password, u"clientkick", client);
}

QByteArray Packets::DumpPlayer(QStringView password, QStringView name)
{
    return quotedCommand(password, u"dumpuser", name);
}

QByteArray Packets::BanPlayer(QStringView password, QStringView client)
{
    return command(password, u"banclient", client);
}

QByteArray Packets::TempBanPlayer(QStringView password, QStringView client)
{
    return command(password, u"tempbanclient", client);
}

QByteArray Packets::ScreenshotPlayer(QStringView password, QStringView client)
{
    const qint64 slot = NumberAtStart(client, std::numeric_limits<qint32>::min(),
                                      std::numeric_limits<qint32>::max() - 1) +
                        1;
    return command(password, u"PB_SV_GetSs", QString::number(slot));
}

QByteArray Packets::ScreenshotAllPlayers(QStringView password)
{
    return Build(password, u"pb_sv_getss");
}

QByteArray Packets::Say(QStringView password, QStringView text)
{
    return command(password, u"say", text);
}

QByteArray Packets::ChangeMap(QStringView password, QStringView map)
{
    return quotedCommand(password, u"map", map);
}

QByteArray Packets::SetGameType(QStringView password, QStringView code)
{
    return quotedCommand(password, u"g_gametype", code);
}

QByteArray Packets::MapRestart(QStringView password)
{
    return Build(password, u"map_restart");
}

QByteArray Packets::SetKillCam(QStringView password, int n)
{
    return quotedCommand(password, u"scr_killcam", QString::number(n));
}

QByteArray Packets::SetFreeLook(QStringView password, int n)
{
    return quotedCommand(password, u"scr_freelook", QString::number(n));
}

QByteArray Packets::SetSpectateEnemy(QStringView password, int n)
{
    return quotedCommand(password, u"scr_spectateenemy", QString::number(n));
}

QByteArray Packets::SetFriendlyFire(QStringView password, QStringView n)
{
    return quotedCommand(password, u"scr_friendlyfire", n);
}

QByteArray Packets::SetTeamBalance(QStringView password, QStringView n)
{
    return quotedCommand(password, u"scr_teambalance", n);
}

QByteArray Packets::SetLimit(QStringView password, QStringView variable, QStringView value)
{
    return quotedCommand(password, variable, value);
}

QByteArray Packets::ReadVariable(QStringView password, QStringView variable)
{
    return Build(password, variable);
}

QByteArray Packets::ReadStatus(QStringView password)
{
    return Build(password, u"status");
}
