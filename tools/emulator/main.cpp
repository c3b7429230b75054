// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/emulator/game_server_emulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"ravlo-emulator"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Answers remote-console requests the way the game's dedicated server does."_s);
    parser.addHelpOption();
    const QCommandLineOption portOption(u"port"_s, u"UDP port to listen on (0: any free one)."_s,
                                        u"N"_s, u"12203"_s);
    const QCommandLineOption passwordOption(
        u"password"_s, u"Remote-console password; empty asks for none."_s, u"P"_s);
    const QCommandLineOption noPasswordSetOption(
        u"no-password-set"_s,
        u"Refuse every request, as a server without a remote-console password does."_s);
    const QCommandLineOption addressOption(u"address"_s, u"Address to listen on."_s, u"A"_s,
                                           u"127.0.0.1"_s);
    const QCommandLineOption floodGuardOption(
        u"flood-guard"_s,
        u"How requests that come too fast are dropped: off, global:MS (nothing within MS ms of "
        u"the last accepted request, as stock servers do) or bucket:BURST:MS (per address: BURST "
        u"at once, then one more each MS ms)."_s,
        u"MODE"_s, u"off"_s);
    parser.addOptions(
        {portOption, passwordOption, noPasswordSetOption, addressOption, floodGuardOption});
    parser.process(app);

    QTextStream errors(stderr);
    bool isNumber = false;
    const uint port = parser.value(portOption).toUInt(&isNumber);
    if (!isNumber || port > 65535) {
        errors << u"ravlo-emulator: not a port number: "_s << parser.value(portOption) << Qt::endl;
        return 2;
    }
    const QHostAddress address(parser.value(addressOption));
    if (address.isNull()) {
        errors << u"ravlo-emulator: not an address: "_s << parser.value(addressOption) << Qt::endl;
        return 2;
    }
    const std::optional<FloodGuard::Mode> floodGuard =
        FloodGuard::parse(parser.value(floodGuardOption));
    if (!floodGuard) {
        errors << u"ravlo-emulator: not a flood guard: "_s << parser.value(floodGuardOption)
               << Qt::endl;
        return 2;
    }

    GameServerEmulator emulator;
    emulator.setPassword(parser.value(passwordOption));
    emulator.setNoPasswordSet(parser.isSet(noPasswordSetOption));
    emulator.setFloodGuard(*floodGuard);
    if (!emulator.listen(static_cast<quint16>(port), address)) {
        errors << u"ravlo-emulator: cannot listen on "_s << address.toString() << u':' << port
               << u": "_s << emulator.errorString() << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << u"ravlo-emulator listening on "_s << address.toString() << u':'
                        << emulator.port() << Qt::endl;
    return QCoreApplication::exec();
}
