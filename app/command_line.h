// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// Answers `--help` and `--version` before any window system is needed, and
// lets Qt's own options (-platform, -style, …) through to the application.
// Returns the exit code when the command line was answered (or refused: an
// unknown option, a missing value or any other argument prints the reason and
// the usage on standard error and gives 64), nothing when the bar is to start.
// Its texts are in the user's language.
std::optional<int> answerCommandLine(int argc, char* argv[]);
