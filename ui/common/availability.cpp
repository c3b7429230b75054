// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/availability.h"

#include <QVariant>
#include <QWidget>

namespace {

// Where a control keeps the tooltip it has while it can be used.
constexpr char OwnToolTipProperty[] = "availableToolTip";

} // namespace

void showAvailability(QWidget& control, QStringView missingReason)
{
    QVariant ownToolTip = control.property(OwnToolTipProperty);
    if (!ownToolTip.isValid()) {
        ownToolTip = control.toolTip();
        control.setProperty(OwnToolTipProperty, ownToolTip);
    }
    control.setEnabled(missingReason.isEmpty());
    control.setToolTip(missingReason.isEmpty() ? ownToolTip.toString() : missingReason.toString());
}
