// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cli/remote_command_runner.h"

// Writes each result as it comes: the answer's text on standard output, or
// one JSON object per line with --json; what went wrong on standard error.
// Keeps the exit code the run ends with.
class AnswerPrinter {
public:
    explicit AnswerPrinter(bool json);

    void print(const RemoteCommandRunner::Result& result);

    // 0 when every command was answered, 2 after a refusal, 3 after a
    // command without an answer.
    int exitCode() const { return code; }

private:
    bool json;
    int code = 0;
};
