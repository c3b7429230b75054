// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A remote-console request taken apart: `rcon "PASSWORD" COMMAND`.
struct RconRequest {
    QString password;
    QString command; // the rest of the line, as it came
};

// Nothing when the datagram is not a remote-console request. Like the engine,
// every character up to and including space counts as a separator, so the
// direction byte and any other leading control byte are skipped.
std::optional<RconRequest> ParseRconRequest(const QByteArray& datagram);

// Console words as the engine splits them: separators between words, a
// double-quoted word kept whole (there is no escape), `//` outside quotes
// ends the line.
QStringList SplitCommandWords(QStringView line);
