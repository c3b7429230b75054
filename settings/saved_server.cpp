// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/saved_server.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A host name of the internet's own limit.
constexpr qsizetype MaxHostLength = 253;

bool anyControl(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

bool anyBeyondLatin1(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xff; });
}

} // namespace

QString savedServerNameFault(QStringView name)
{
    if (name.trimmed().isEmpty())
        return u"A saved server needs a name."_s;
    if (name.size() > SavedServer::MaxNameLength)
        return u"A server's name may be %1 characters long at most."_s.arg(
            SavedServer::MaxNameLength);
    if (anyControl(name))
        return u"A server's name may not hold a line break or another control character."_s;
    // The settings file holds one byte per character.
    if (anyBeyondLatin1(name))
        return u"A server's name may hold only Western European (Latin-1) letters."_s;
    if (name.front().isSpace() || name.back().isSpace())
        return u"A server's name may not begin or end with a space."_s;
    // The name goes into a section's header, "[SavedServer:NAME]".
    if (name.contains(u'=') || name.contains(u'[') || name.contains(u']'))
        return uR"(A server's name may not hold "=", "[" or "]".)"_s;
    return {};
}

QString savedServerFault(const SavedServer& server)
{
    if (QString fault = savedServerNameFault(server.name); !fault.isEmpty())
        return fault;
    const QString& host = server.host;
    if (host.isEmpty() || host.size() > MaxHostLength || anyControl(host) ||
        anyBeyondLatin1(host) || host.contains(u' '))
        return u"A saved server needs a host name or address, without spaces."_s;
    if (server.port == 0)
        return u"A saved server needs a port from 1 to 65535."_s;
    return {};
}

quint16 portNumber(QStringView text)
{
    bool isNumber = false;
    const uint port = text.toUInt(&isNumber);
    return isNumber && port <= 65535 ? static_cast<quint16>(port) : 0;
}
