// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

enum class OpenFailure;

// The line the error box adds below its text to say why the channels could
// not be opened.
QString OpenFailureReason(OpenFailure reason);
