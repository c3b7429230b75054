// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/open_failure_reason.h"

#include "link/server_session.h"

using namespace Qt::StringLiterals;

// Maps the reason an open failed to one line of text; ConnectFailed leaves the switch and gets the
// general sentence at the end, as would a value without a case of its own.
QString OpenFailureReason(OpenFailure reason)
{
    switch (reason) {
    case OpenFailure::PortInvalid:
        return u"The port is not a whole number from 1 to 65535."_s;
    case OpenFailure::HostEmpty:
        return u"The host field is empty."_s;
    case OpenFailure::HostNotFound:
        return u"The host name was not found."_s;
    case OpenFailure::NoIPv4Address:
        return u"The host has no IPv4 address."_s;
    case OpenFailure::ConnectFailed:
        break;
    }
    return u"The system refused to open the channels."_s;
}
