// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/answer_printer.h"
#include "app/cli/cli_options.h"
#include "app/cli/saved_server_commands.h"
#include "app/cli/seen_command.h"
#include "app/cli/server_info_text.h"
#include "app/cli/server_run.h"
#include "app/cli/terminal_text.h"
#include "build_info.h"
#include "settings/saved_password.h"
#include "settings/saved_server.h"
#include "settings/settings_document.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr int UsageError = 64; // EX_USAGE

void printText(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = terminalBytes(text);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

int refuseUsage(const QString& error)
{
    printText(stderr, u"ravlo-cli: "_s + error + u'\n' + cliUsage() + u"Try ravlo-cli --help.\n"_s);
    return UsageError;
}

std::optional<QString> passwordFromStdin(bool wanted)
{
    if (!wanted)
        return std::nullopt;
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line);
}

// Starts the change once the event loop runs, so that a change that ends at
// once ends the program all the same, with its exit code.
int runChange(const std::function<void(const ChangeEnded& ended)>& change)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [&change] {
        change([](int exitCode) { QCoreApplication::exit(exitCode); });
    });
    return QCoreApplication::exec();
}

// Every saved server at once; each prints once its run is over.
int runOnAll(const SettingsDocument& settings, const CliOptions& options)
{
    const QList<ServerRun::Target> servers = allServers(settings);
    if (servers.isEmpty())
        return refuseUsage(u"no server is saved; see --save"_s);
    const std::optional<QString> password = passwordFromStdin(options.passwordFromStdin);
    AnswerPrinter printer(options.json);
    qsizetype running = servers.size();
    for (const ServerRun::Target& server : servers) {
        auto* run = new ServerRun(server, options, QCoreApplication::instance());
        QObject::connect(run, &ServerRun::finished, run, [run, &printer, &running] {
            printer.printServer(*run);
            if (--running == 0)
                QCoreApplication::exit(printer.exitCode());
        });
        run->start(settings, password);
    }
    return QCoreApplication::exec();
}

// --info: the public status query, no password asked; the one saved for the
// server is masked in the answer.
int printInfo(const SettingsDocument& settings, const ServerRun::Target& server, bool json)
{
    ServerSession session;
    session.setPacing(server.pacing.burst, server.pacing.intervalMs);
    QObject::connect(&session, &ServerSession::openFailed, &session, [&server] {
        printText(stderr, u"ravlo-cli: cannot reach "_s + server.address() + u'\n');
        QCoreApplication::exit(3);
    });
    const auto print = [&server, json](const std::optional<PublicStatus>& answer) {
        if (!answer) {
            printText(stderr, u"ravlo-cli: no answer to the public status query from "_s +
                                  server.address() + u'\n');
            QCoreApplication::exit(3);
            return;
        }
        const GameProfile& profile = chooseProfile(server.profile, answer);
        if (json) {
            const QByteArray object = serverInfoJson(server.address(), *answer, profile);
            std::fwrite(object.constData(), 1, static_cast<size_t>(object.size()), stdout);
        } else
            printText(stdout, serverInfoText(server.address(), *answer, profile));
        QCoreApplication::exit(0);
    };
    QObject::connect(&session, &ServerSession::channelsOpened, &session,
                     [&session, print] { session.requestPublicStatus(&session, print); });
    readServerPassword(settings, {server.host, portNumber(server.port)}, &session,
                       [&session, &server](const QString& saved) {
                           session.setSavedPassword(saved);
                           session.open(server.host, server.port);
                       });
    return QCoreApplication::exec();
}

int runOnOne(SettingsDocument& settings, const CliOptions& options)
{
    QString error;
    const std::optional<ServerRun::Target> server = chosenServer(settings, options.server, error);
    if (!server)
        return refuseUsage(error);
    if (options.info)
        return printInfo(settings, *server, options.json);
    AnswerPrinter printer(options.json);
    ServerRun run(*server, options);
    QObject::connect(
        &run, &ServerRun::answered, &run,
        [&printer](const RemoteCommandRunner::Result& result) { printer.print(result); });
    QObject::connect(&run, &ServerRun::finished, &run, [&run, &printer] {
        if (!run.requestFault().isEmpty()) {
            printText(stderr, u"ravlo-cli: "_s + run.requestFault() + u'\n');
            QCoreApplication::exit(UsageError);
            return;
        }
        if (!run.failure().isEmpty()) {
            printText(stderr, u"ravlo-cli: cannot reach "_s + run.target().address() + u": "_s +
                                  run.failure() + u'\n');
            QCoreApplication::exit(3);
            return;
        }
        QCoreApplication::exit(printer.exitCode());
    });
    run.start(settings, passwordFromStdin(options.passwordFromStdin));
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const CliArguments arguments = parseCliArguments(QCoreApplication::arguments().mid(1));
    const CliOptions& options = arguments.options;
    switch (arguments.action) {
    case CliArguments::Action::Help:
        printText(stdout, cliHelp());
        return 0;
    case CliArguments::Action::Version:
        printText(stdout, u"ravlo-cli "_s + BuildInfo::Version + u'\n' + BuildInfo::LicenceNotice);
        return 0;
    case CliArguments::Action::UsageError:
        return refuseUsage(arguments.error);
    default:
        break;
    }
    // The program's file, opened once for the whole run.
    SettingsDocument settings(
        Settings::filePath(locateSettings(runningProgramCandidates()).folder));
    QObject::connect(
        &settings, &SettingsDocument::writeFailed, &settings,
        [](const QString& message) { printText(stderr, u"ravlo-cli: "_s + message + u'\n'); });
    switch (arguments.action) {
    case CliArguments::Action::List:
        return listSavedServers(settings, options.json);
    case CliArguments::Action::Save:
        return runChange([&](const ChangeEnded& ended) {
            saveServer(settings, options.savedName, options.commands.first(),
                       passwordFromStdin(options.passwordFromStdin), ended);
        });
    case CliArguments::Action::Forget:
        return runChange(
            [&](const ChangeEnded& ended) { forgetServer(settings, options.savedName, ended); });
    case CliArguments::Action::RunOnAll:
        return runOnAll(settings, options);
    case CliArguments::Action::Seen:
        return printSeen(settings, options.seen, options.json);
    default:
        break;
    }
    return runOnOne(settings, options);
}
