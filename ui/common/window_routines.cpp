// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/window_routines.h"

#include <QWidget>

void SetTopmost(QWidget* window)
{
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void RemoveCloseCommand(QWidget* window)
{
    window->setWindowFlag(Qt::WindowCloseButtonHint, false);
}
