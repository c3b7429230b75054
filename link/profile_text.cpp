// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/profile_text.h"

#include <QCoreApplication>

QString profileText(const char* english)
{
    return QCoreApplication::translate("GameProfile", english);
}
