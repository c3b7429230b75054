// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/cli_options.h"

#include "link/packets.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace {

constexpr int MaxWaitMs = 600000;

CliArguments Refuse(const QString& error)
{
    return {CliArguments::Action::UsageError, {}, error};
}

} // namespace

CliArguments ParseCliArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
    const QCommandLineOption server(u"server"_s, {}, u"HOST:PORT"_s);
    const QCommandLineOption passwordStdin(u"password-stdin"_s);
    const QCommandLineOption json(u"json"_s);
    const QCommandLineOption wait(u"wait"_s, {}, u"MS"_s);
    parser.addOptions({help, version, server, passwordStdin, json, wait});
    // QCommandLineParser wants the program's name first.
    if (!parser.parse(QStringList{u"ravlo-cli"_s} + arguments))
        return Refuse(parser.errorText());

    if (parser.isSet(help))
        return {CliArguments::Action::Help, {}, {}};
    if (parser.isSet(version))
        return {CliArguments::Action::Version, {}, {}};

    CliOptions options;
    if (parser.isSet(server)) {
        const QString address = parser.value(server);
        const qsizetype colon = address.lastIndexOf(u':');
        if (colon <= 0 || colon == address.size() - 1)
            return Refuse(u"--server wants HOST:PORT, not "_s + address);
        options.host = address.first(colon);
        options.port = address.sliced(colon + 1);
        // [::1]:PORT, or ::1:PORT read as host "::1": the channels are IPv4.
        if (options.host.startsWith(u'[') || options.host.contains(u':'))
            return Refuse(
                u"IPv6 addresses are not supported, give an IPv4 address or a host name: "_s +
                address);
        bool isNumber = false;
        const uint port = options.port.toUInt(&isNumber);
        if (!isNumber || port < 1 || port > 65535)
            return Refuse(u"not a port number: "_s + options.port);
    }
    if (parser.isSet(wait)) {
        bool isNumber = false;
        options.waitMs = parser.value(wait).toInt(&isNumber);
        if (!isNumber || options.waitMs < 1 || options.waitMs > MaxWaitMs)
            return Refuse(u"--wait wants milliseconds from 1 to "_s + QString::number(MaxWaitMs) +
                          u", not "_s + parser.value(wait));
    }
    options.passwordFromStdin = parser.isSet(passwordStdin);
    options.json = parser.isSet(json);
    options.commands = parser.positionalArguments();
    if (options.commands.isEmpty())
        return Refuse(u"no command given"_s);
    for (const QString& command : std::as_const(options.commands)) {
        if (command.trimmed().isEmpty())
            return Refuse(u"an empty command"_s);
        // The wire is Latin-1: anything else would arrive as "?".
        if (!Packets::IsLatin1(command))
            return Refuse(u"a character the server cannot receive (only Latin-1 goes): "_s +
                          command);
    }
    return {CliArguments::Action::Run, options, {}};
}

QString RequestFault(const CliOptions& options, const QString& password)
{
    if (password.isEmpty()) {
        return options.passwordFromStdin
                   ? u"no password on the first line of standard input"_s
                   : u"no password: none in the credential store, or no store to ask; "
                     "give it with --password-stdin"_s;
    }
    for (const QString& command : options.commands) {
        if (!Packets::FitsOneRequest(password, command))
            return u"a command too long for the server, which reads at most "_s +
                   QString::number(MaxRequestTextBytes) +
                   u" bytes of rcon \"PASSWORD\" COMMAND: "_s + command.left(40) + u"..."_s;
    }
    return {};
}

QString CliUsage()
{
    return u"Usage: ravlo-cli [--server HOST:PORT] [--password-stdin] [--json] [--wait MS] "
           "COMMAND...\n"_s;
}

QString CliHelp()
{
    return CliUsage() + uR"(
Sends each COMMAND to the game server as one remote-console command, one after
another, and prints the server's answer to each. Quote a command that has
spaces: ravlo-cli "g_gametype sd" map_restart

  --server HOST:PORT  the server to talk to, by IPv4 address or host name;
                      without it, the server and port of the program's
                      settings file "ravlo.ini"
  --password-stdin    read the remote-console password from the first line of
                      standard input; without it, the password saved in the
                      system's credential store by the program. A password is
                      never taken from the command line, where other users
                      could read it. Without any password nothing is sent.
  --json              print one JSON object per command, on one line each:
                      "command", "outcome" (answered, refused, no answer),
                      "answer" and, for status, "players" (client, score, ping,
                      address, name; ping is null while the server shows a
                      word such as CNCT for a connecting player)
  --wait MS           how long to wait after the last datagram of an answer
                      before it is taken as complete (default 700); also how
                      long a command waits for its first datagram
  -h, --help          print this help and exit
  -v, --version       print the version and exit

An answer that comes in several datagrams is printed as one text, in the order
the datagrams arrived. Commands leave no faster than the settings file's
RconBurst and RconInterval allow, as in the program, so a server's flood guard
drops none of them. A command is never sent twice. After a refused password no
further command is sent. A command goes out as Latin-1, so it may hold no
other character, and the server reads at most )"_s +
           QString::number(MaxRequestTextBytes) + uR"( bytes of rcon "PASSWORD" COMMAND.

The settings file is the program's: beside it for a portable copy or a build
tree, in the user's configuration folder (~/.config/ravlo/ravlo.ini) for an
installed copy.

Exit codes:
  0   every command was answered
  2   the server refused the password ("Bad rconpassword." or
      "No rconpassword set on the server.")
  3   a command got no answer, or the server could not be reached
  64  the command line was wrong, a command cannot be sent as it is, or no
      password was found
)"_s;
}
