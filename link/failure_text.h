// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/rcon_refusal.h"

#include <QString>

enum class OpenFailure;

// The wording of what went wrong, shared by every front end: lower case and
// without a full stop, so it fits after "cannot reach HOST: " as well as in a
// sentence of its own.

QString openFailureText(OpenFailure reason);

// Why the server ran nothing; empty for RconRefusal::None.
QString refusalText(RconRefusal refusal);

// The text as a sentence: a capital first letter and a full stop.
QString asSentence(const QString& text);
