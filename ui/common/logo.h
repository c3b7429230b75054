// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

// The product logo, 200 x 154 pixels, built into the program.
QPixmap productLogo();
