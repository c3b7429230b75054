// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Every remote-console request is one datagram: the out-of-band header, then
// `rcon "PASSWORD" COMMAND`. Build is the only place that writes that text;
// the session says which command.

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

// header + rcon "{password}" {command}; header is the game's (see
// GameProfile::packetHeader).
QByteArray build(QStringView password, QStringView command, QByteArrayView header = PacketHeader);

} // namespace Packets
