// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

class QWidget;

// The window drawn with a caption strip above it, as a title bar would show
// it: the README's screenshots are made without a window manager.
QPixmap captionedPicture(QWidget& window);
