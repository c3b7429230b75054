// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "build_info.h"

#include <QString>

#include <cstdio>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

constexpr int UsageError = 64; // EX_USAGE

const QString Usage = uR"(Usage: ravlo [--help | --version]

Opens the bar that controls a dedicated Call of Duty server over its remote
console. The server, the port and the map lists live in "ravlo.ini": beside
the program when that file can be written there, otherwise in the user's
configuration folder. The password is kept in the system's credential store.

  -h, --help     print this help and exit
  -v, --version  print the version and exit

ravlo-cli sends remote commands from scripts; see ravlo-cli --help.
)"_s;

void print(std::FILE* stream, const QString& text)
{
    // The converted bytes are a temporary that lives until the end of this statement, long enough
    // for fputs.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Taking a string_view makes == compare the characters; on two plain char pointers it would
// compare addresses.
bool isHelp(std::string_view argument)
{
    return argument == "--help" || argument == "-h";
}

bool isVersion(std::string_view argument)
{
    return argument == "--version" || argument == "-v";
}

} // namespace

// An option is answered only when it is the sole argument. "ravlo --help x" passes both tests and
// is refused naming x, and "ravlo x --help" names x as well. Reading argv[2] further down stays in
// bounds: with help or version first, an argc of 2 has already returned, so there are at least
// three entries.
std::optional<int> answerCommandLine(int argc, const char* const argv[])
{
    if (argc <= 1)
        return std::nullopt;
    if (argc == 2 && isHelp(argv[1])) {
        print(stdout, Usage);
        return 0;
    }
    if (argc == 2 && isVersion(argv[1])) {
        print(stdout, u"ravlo "_s + BuildInfo::Version + u'\n' + BuildInfo::LicenceNotice);
        return 0;
    }
    // Each option stands alone, so past the first argument anything is stray.
    const char* stray = isHelp(argv[1]) || isVersion(argv[1]) ? argv[2] : argv[1];
    print(stderr,
          u"ravlo: unexpected argument: "_s + QString::fromLocal8Bit(stray) + u"\n\n"_s + Usage);
    return UsageError;
}
