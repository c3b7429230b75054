// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cli/remote_command_runner.h"

class ServerRun;

// Writes each result as it comes: the answer's text on standard output, or
// one JSON object per line with --json; what went wrong on standard error.
// Keeps the exit code the run ends with.
class AnswerPrinter {
public:
    explicit AnswerPrinter(bool json);

    void print(const RemoteCommandRunner::Result& result);

    // One server of several, once its run is over, so that servers' answers
    // never mix: one JSON object with every result, or its answers under a
    // line naming the server.
    void printServer(const ServerRun& run);

    // 0 when every command was answered, 2 after a refusal, 3 after a
    // command without an answer or a server out of reach, 4 after a command
    // the server does not know.
    int exitCode() const { return code; }

private:
    void count(RemoteCommandRunner::Outcome outcome);

    bool json;
    int code = 0;
};
