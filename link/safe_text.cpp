// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/safe_text.h"

#include <algorithm>

namespace {

bool IsUnsafe(QChar c)
{
    return c == u'"' || c.unicode() < 32;
}

} // namespace

bool CanQuoteName(QStringView name)
{
    return std::none_of(name.begin(), name.end(), IsUnsafe);
}

QString SafeName(QStringView name)
{
    QString safe = name.toString();
    safe.removeIf(IsUnsafe);
    return safe;
}
