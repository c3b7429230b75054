// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// Why the server did not run a remote-console command. A refusal is an
// answer, so it must never be read as a value or a map name.
enum class RconRefusal {
    None,
    // The password sent is not the server's.
    BadPassword,
    // The server has no remote-console password, so it runs nothing.
    NoPasswordSet,
};

// Which refusal the answer is: its first line, trimmed of spaces, is one of
// the two texts in any mix of case. answer is either a whole datagram as it
// arrived or the text after its AnswerHeaderText (a split answer joined); a
// header still in front is skipped. The words later in an answer are no
// refusal: a command's own answer may quote them (an echoed "say").
RconRefusal refusalIn(QStringView answer);
