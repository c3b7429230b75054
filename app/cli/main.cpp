// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/answer_printer.h"
#include "app/cli/cli_options.h"
#include "app/cli/remote_command_runner.h"
#include "build_info.h"
#include "link/server_session.h"
#include "settings/ini_file.h"
#include "settings/rcon_pacing.h"
#include "settings/saved_password.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr int UsageError = 64; // EX_USAGE
constexpr int Unreachable = 3;

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Ends the run once the event loop runs, even when called before it starts.
void Finish(int exitCode)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
        Qt::QueuedConnection);
}

QString PasswordFromStdin()
{
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line);
}

QString OpenFailureText(OpenFailure reason)
{
    switch (reason) {
    case OpenFailure::PortInvalid:
        return u"the port is not a number from 1 to 65535"_s;
    case OpenFailure::HostEmpty:
        return u"no server is set"_s;
    case OpenFailure::HostNotFound:
        return u"the server's name was not found"_s;
    case OpenFailure::NoIPv4Address:
        return u"the server has no IPv4 address"_s;
    case OpenFailure::ConnectFailed:
        break;
    }
    return u"the channels to the server could not be opened"_s;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const CliArguments arguments = ParseCliArguments(QCoreApplication::arguments().mid(1));
    switch (arguments.action) {
    case CliArguments::Action::Help:
        Print(stdout, CliHelp());
        return 0;
    case CliArguments::Action::Version:
        Print(stdout, u"ravlo-cli "_s + BuildInfo::Version + u'\n' + BuildInfo::LicenceNotice);
        return 0;
    case CliArguments::Action::UsageError:
        Print(stderr, u"ravlo-cli: "_s + arguments.error + u'\n' + CliUsage() +
                          u"Try ravlo-cli --help.\n"_s);
        return UsageError;
    case CliArguments::Action::Run:
        break;
    }
    const CliOptions& options = arguments.options;

    const QString settingsFile =
        Settings::FilePath(LocateSettings(RunningProgramCandidates()).folder);
    QString host = options.host;
    QString port = options.port;
    if (host.isEmpty()) {
        host = ReadIniString(settingsFile, Settings::ServerSection, Settings::ServerIPKey,
                             Settings::DefaultServerIP.toString());
        port = ReadIniString(settingsFile, Settings::ServerSection, Settings::ServerPortKey,
                             Settings::DefaultServerPort.toString());
    }
    ServerSession session;
    const RconPacing pacing = ReadRconPacing(settingsFile);
    session.setPacing(pacing.burst, pacing.intervalMs);
    AnswerPrinter printer(options.json);
    std::unique_ptr<RemoteCommandRunner> runner;

    QObject::connect(&session, &ServerSession::openFailed, &app, [host, port](OpenFailure reason) {
        Print(stderr, u"ravlo-cli: cannot reach "_s + host + u':' + port + u": "_s +
                          OpenFailureText(reason) + u'\n');
        Finish(Unreachable);
    });
    const auto runWith = [&](const QString& password) {
        if (const QString fault = RequestFault(options, password); !fault.isEmpty()) {
            Print(stderr, u"ravlo-cli: "_s + fault + u'\n');
            Finish(UsageError);
            return;
        }
        runner = std::make_unique<RemoteCommandRunner>(session, password, options.waitMs);
        QObject::connect(
            runner.get(), &RemoteCommandRunner::answered, &app,
            [&printer](const RemoteCommandRunner::Result& result) { printer.print(result); });
        QObject::connect(runner.get(), &RemoteCommandRunner::finished, &app,
                         [&printer] { Finish(printer.exitCode()); });
        QObject::connect(&session, &ServerSession::channelsOpened, runner.get(),
                         [&runner, &options] { runner->run(options.commands); });
        session.OpenChannels(host, port);
    };
    if (options.passwordFromStdin)
        runWith(PasswordFromStdin());
    else
        ReadSavedPassword(settingsFile, &app, runWith);
    return QCoreApplication::exec();
}
