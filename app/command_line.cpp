// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "build_info.h"
#include "ui/common/translations.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int UsageError = 64; // EX_USAGE

QString usage()
{
    //: The option names, ravlo.ini, ~/.config/ravlo/ravlo.ini and ravlo-cli stay as they are.
    return QCoreApplication::translate("CommandLine",
                                       R"(Usage: ravlo [--help | --version] [Qt options]

Opens the bar that controls a dedicated Call of Duty server over its remote
console. The server, the port and the map lists live in "ravlo.ini": beside
the program for a portable copy (a ravlo.ini there that can be written) and a
build tree, in the user's configuration folder (~/.config/ravlo/ravlo.ini) for
an installed copy. The password is kept in the system's credential store.

  -h, -?, --help  print this help and exit
  -v, --version   print the version and exit

Qt's own options are taken as every Qt program takes them, with one dash or
two: -platform NAME, -style NAME, -stylesheet FILE, -reverse and the others.

ravlo-cli sends remote commands from scripts; see ravlo-cli --help.
)");
}

// The options QGuiApplication and QApplication read themselves. They are
// known here only so that the check of the command line lets them through
// to the application, which takes them out before anything else sees them.
const QStringList QtOptionsWithValue{
    u"platform"_s,      u"platformpluginpath"_s,
    u"platformtheme"_s, u"plugin"_s,
    u"qmljsdebugger"_s, u"qwindowgeometry"_s,
    u"geometry"_s,      u"qwindowicon"_s,
    u"icon"_s,          u"qwindowtitle"_s,
    u"title"_s,         u"session"_s,
    u"display"_s,       u"name"_s,
    u"style"_s,         u"stylesheet"_s,
};
const QStringList QtSwitches{u"reverse"_s, u"widgetcount"_s, u"nograb"_s, u"dograb"_s, u"sync"_s};

void print(std::FILE* stream, const QString& text)
{
    // The converted bytes are a temporary that lives until the end of this statement, long enough
    // for fputs.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

int refuse(const QString& reason)
{
    print(stderr, u"ravlo: "_s + reason + u"\n\n"_s + usage());
    return UsageError;
}

} // namespace

std::optional<int> answerCommandLine(int argc, char* argv[])
{
    // Only for the answer, in the user's language (Qt's parser's refusals
    // among it): it is gone before the bar's application is made.
    QCoreApplication answering(argc, argv);
    installTranslations(answering);

    QCommandLineParser parser;
    // Qt's options are written with one dash (-platform, -style).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{u"h"_s, u"?"_s, u"help"_s});
    const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
    parser.addOption(help);
    parser.addOption(version);
    for (const QString& name : QtOptionsWithValue)
        parser.addOption(QCommandLineOption(name, QString(), u"value"_s));
    for (const QString& name : QtSwitches)
        parser.addOption(QCommandLineOption(name));

    if (!parser.parse(QCoreApplication::arguments()))
        return refuse(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return refuse(QCoreApplication::translate("CommandLine", "unexpected argument: %1")
                          .arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(help)) {
        print(stdout, usage());
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, u"ravlo "_s + BuildInfo::Version + u'\n' + BuildInfo::LicenceNotice);
        return 0;
    }
    return std::nullopt;
}
