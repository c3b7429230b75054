// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/status_reader.h"

#include <QList>
#include <QString>

// A status table put back together from the datagrams it came in. The server
// splits a long answer between its print calls and marks no end, but the
// table always ends with a blank line.
class StatusAnswer {
public:
    enum class Step {
        // Not part of a status answer: someone else's datagram.
        NotStatus,
        // Part of the table; more is to come.
        Incomplete,
        Complete,
        // The server refused the request (wrong password, none set).
        Refused,
    };

    // Starts afresh for the next request.
    void clear();
    Step add(const QString& datagram);

    // The table's players once Complete.
    QList<PlayerRecord> players() const;

private:
    QString text;
};
