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

// How the server takes the command out of the request's text.
enum class CommandCut {
    // Everything after the password word: a direction byte is harmless.
    AfterPasswordWord,
    // The open-source engine: the command starts after the first space that
    // follows the text's fifth character and the word there. With a
    // direction byte before `rcon`, that word is the password's.
    FixedOffsets,
};

// Nothing when the datagram is not a remote-console request. Like the engine,
// every character up to and including space counts as a separator, so the
// direction byte and any other leading control byte are skipped when the
// words are found.
std::optional<RconRequest> parseRconRequest(const QByteArray& datagram,
                                            CommandCut cut = CommandCut::AfterPasswordWord);

// A query any client may send, without a password.
struct PublicQuery {
    enum class Kind { Status, Info };
    Kind kind = Kind::Status;
    QString challenge; // echoed in the answer
};

// `getstatus [CHALLENGE]` or `getinfo [CHALLENGE]`; nothing for anything else.
std::optional<PublicQuery> parsePublicQuery(const QByteArray& datagram);

// Console words as the engine splits them: separators between words, a
// double-quoted word kept whole (there is no escape), `//` outside quotes
// ends the line.
QStringList splitCommandWords(QStringView line);
