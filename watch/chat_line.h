// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// Why a line cannot be said on the server, as a short message for the editor;
// empty when it can. The server has no escape for a double quote, a control
// character would end the command early, and the wire carries Latin-1 only.
QString chatLineProblem(QStringView line);
