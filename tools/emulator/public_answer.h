// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class EmulatedConsole;
struct PublicQuery;

// The text of the answer to a public query, after the four 0xFF bytes:
// `statusResponse`, the server's info pairs and a line per player, or
// `infoResponse` and a line of pairs, each with the keys the game's servers
// send.
QString publicAnswer(const EmulatedConsole& console, const PublicQuery& query);
