// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// A remote player chooses their own name, and the server has no escape inside
// quotes: a double quote would end the argument early and a control character
// (a line feed, say) would start a new command.
bool CanQuoteName(QStringView name);

// The name with every character CanQuoteName refuses left out, for text that
// only mentions a player.
QString SafeName(QStringView name);
