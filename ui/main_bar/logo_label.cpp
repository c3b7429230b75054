// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/logo_label.h"

#include <QMouseEvent>

// Emits clicked() as soon as the left button goes down, not on release, and passes each press on
// to QLabel.
LogoLabel::LogoLabel(QWidget* parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void LogoLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
    QLabel::mousePressEvent(event);
}
