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
QByteArray encodeWire(QStringView text);

// True when every character of text is one the wire can carry.
bool isLatin1(QStringView text);

// True when the request Build makes of these fits MaxRequestTextBytes.
bool fitsOneRequest(QStringView password, QStringView command);

// PacketHeader + rcon "{password}" {command}
QByteArray build(QStringView password, QStringView command);

// Status channel.
QByteArray freeCommand(QStringView password, QStringView text);
QByteArray playerList(QStringView password);
QByteArray kickPlayer(QStringView password, QStringView client);
QByteArray dumpPlayer(QStringView password, QStringView name);
QByteArray banPlayer(QStringView password, QStringView client);
QByteArray tempBanPlayer(QStringView password, QStringView client);
// The anti-cheat service numbers players from 1: the slot is client + 1.
QByteArray screenshotPlayer(QStringView password, QStringView client);
QByteArray screenshotAllPlayers(QStringView password);

// Query channel, sent once.
QByteArray say(QStringView password, QStringView text);
QByteArray changeMap(QStringView password, QStringView map);
QByteArray setGameType(QStringView password, QStringView code);
QByteArray mapRestart(QStringView password);
QByteArray setKillCam(QStringView password, int n);
QByteArray setFreeLook(QStringView password, int n);
QByteArray setSpectateEnemy(QStringView password, int n);
QByteArray setFriendlyFire(QStringView password, QStringView n);
QByteArray setTeamBalance(QStringView password, QStringView n);
QByteArray setLimit(QStringView password, QStringView variable, QStringView value);

// Query channel, sent through the waiting query.
QByteArray readVariable(QStringView password, QStringView variable);
QByteArray readStatus(QStringView password);

} // namespace Packets
