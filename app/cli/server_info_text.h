// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

struct GameProfile;
struct PublicStatus;

// What `ravlo-cli --info` prints for the public status of server (HOST:PORT),
// spoken to with profile: one "key: value" line each, then a line per player;
// or, for --json, one JSON object on one line. Colour codes are left out.
QString serverInfoText(const QString& server, const PublicStatus& status,
                       const GameProfile& profile);
QByteArray serverInfoJson(const QString& server, const PublicStatus& status,
                          const GameProfile& profile);
