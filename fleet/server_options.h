// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/game_profile.h"
#include "link/server_session.h"

#include <QString>
#include <QStringView>

class QObject;
class ServerLink;

// Reads and writes of the server's options and limits that keep what the
// server reported in the link's state, whether or not the window that asked
// still shows the link: done runs only while context lives. A refusal, a
// variable the server does not have and a request without an answer leave
// the state as it was.

// A read of an option the game has (nothing is sent for one it lacks); for
// the game type also the one the server holds for its next restart.
void readServerOption(ServerLink& link, ServerOption option, QObject* context,
                      ServerSession::ReadDone done);
// The value the server took becomes the option's; a game type it holds for
// its next restart becomes the latched one.
void writeServerOption(ServerLink& link, ServerOption option, const QString& value,
                       QObject* context, ServerSession::VerdictDone done);

// The same for a time limit, score limit or grace period, by its variable.
void readServerLimit(ServerLink& link, QStringView variable, QObject* context,
                     ServerSession::ReadDone done);
void writeServerLimit(ServerLink& link, QStringView variable, const QString& value,
                      QObject* context, ServerSession::VerdictDone done);
