// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

class QWidget;

// A control for something the server's game lacks is disabled and says why in
// its tooltip (missingReason); with an empty reason it is enabled again with
// the tooltip it had before the first call.
void showAvailability(QWidget& control, QStringView missingReason);
