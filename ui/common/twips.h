// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Window geometry is designed in twips (1/1440 inch); at 96 dpi a pixel is 15
// twips. Qt scales device-independent pixels on high-dpi screens.
constexpr int twips(int twips)
{
    return twips / 15;
}
