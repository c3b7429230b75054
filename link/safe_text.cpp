// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/safe_text.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t Delete = 0x7F;
constexpr char16_t LastLatin1 = 0xFF;

bool IsUnsafe(QChar c)
{
    return c == u'"' || c == u';' || c.unicode() < 32 || c.unicode() == Delete ||
           c.unicode() > LastLatin1;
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

std::optional<QString> NameRefusal(QStringView name)
{
    if (CanQuoteName(name))
        return std::nullopt;
    return SafeName(name) +
           u": a name cannot hold a double quote, a semicolon, a control character or a "
           u"character outside Latin-1"_s;
}
