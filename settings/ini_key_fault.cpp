// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_key_fault.h"

#include <algorithm>

std::optional<IniKeyFault> iniKeyFaultOf(QStringView name)
{
    if (name.isEmpty())
        return IniKeyFault::Empty;
    if (name.size() > MaxIniKeyLength)
        return IniKeyFault::TooLong;
    if (std::any_of(name.begin(), name.end(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        return IniKeyFault::ControlCharacter;
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() > 0xff; }))
        return IniKeyFault::NotLatin1;
    if (name.front().isSpace() || name.back().isSpace())
        return IniKeyFault::OuterSpace;
    if (name.startsWith(u';') || name.startsWith(u'['))
        return IniKeyFault::LeadingMark;
    if (name.contains(u'='))
        return IniKeyFault::EqualsSign;
    return std::nullopt;
}
