// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Every remote-console request is one datagram: the out-of-band header, then
// `rcon "PASSWORD" COMMAND`. These functions are the only place that writes
// that text; each builds the finished datagram from the password current at
// the moment of the call.

// Four 0xFF bytes, then 0x02.
inline constexpr char PacketHeader[] = "\xFF\xFF\xFF\xFF\x02";
inline constexpr qsizetype PacketHeaderSize = sizeof(PacketHeader) - 1;

// The open-source engine reads at most this many bytes of a request's text
// (all of it after the four 0xFF bytes) and silently cuts the rest.
inline constexpr qsizetype MaxRequestTextBytes = 1023;

namespace Packets {

// Latin-1, one byte per character. A character Latin-1 cannot hold goes out as
// "?", the only change ever made to the text.
QByteArray EncodeWire(QStringView text);

// True when every character of text is one the wire can carry.
bool IsLatin1(QStringView text);

// True when the request Build makes of these fits MaxRequestTextBytes.
bool FitsOneRequest(QStringView password, QStringView command);

// PacketHeader + rcon "{password}" {command}
QByteArray Build(QStringView password, QStringView command);

// Status channel.
QByteArray FreeCommand(QStringView password, QStringView text);
QByteArray PlayerList(QStringView password);
QByteArray KickPlayer(QStringView password, QStringView client);
QByteArray DumpPlayer(QStringView password, QStringView name);
QByteArray BanPlayer(QStringView password, QStringView client);
QByteArray TempBanPlayer(QStringView password, QStringView client);
// The anti-cheat service numbers players from 1: the slot is client + 1.
QByteArray ScreenshotPlayer(QStringView password, QStringView client);
QByteArray ScreenshotAllPlayers(QStringView password);

// Query channel, sent once.
QByteArray Say(QStringView password, QStringView text);
QByteArray ChangeMap(QStringView password, QStringView map);
QByteArray SetGameType(QStringView password, QStringView code);
QByteArray MapRestart(QStringView password);
QByteArray SetKillCam(QStringView password, int n);
QByteArray SetFreeLook(QStringView password, int n);
QByteArray SetSpectateEnemy(QStringView password, int n);
QByteArray SetFriendlyFire(QStringView password, QStringView n);
QByteArray SetTeamBalance(QStringView password, QStringView n);
QByteArray SetLimit(QStringView password, QStringView variable, QStringView value);

// Query channel, sent through the waiting query.
QByteArray ReadVariable(QStringView password, QStringView variable);
QByteArray ReadStatus(QStringView password);

} // namespace Packets
