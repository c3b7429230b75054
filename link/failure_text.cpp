// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/failure_text.h"

#include "link/server_session.h"

using namespace Qt::StringLiterals;

QString openFailureText(OpenFailure reason)
{
    switch (reason) {
    case OpenFailure::PortInvalid:
        return u"the port is not a whole number from 1 to 65535"_s;
    case OpenFailure::HostEmpty:
        return u"the host field is empty"_s;
    case OpenFailure::HostNotFound:
        return u"the host name was not found"_s;
    case OpenFailure::NoIPv4Address:
        return u"the host has no IPv4 address"_s;
    case OpenFailure::ConnectFailed:
        break;
    }
    return u"the system refused to open the channels"_s;
}

QString refusalText(RconRefusal refusal)
{
    switch (refusal) {
    case RconRefusal::BadPassword:
        return u"the server refused the password"_s;
    case RconRefusal::NoPasswordSet:
        return u"the server has no remote-console password set"_s;
    case RconRefusal::None:
        break;
    }
    return {};
}

QString asSentence(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.front().toUpper() + text.sliced(1) + u'.';
}
