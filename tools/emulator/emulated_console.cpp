// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/emulator/emulated_console.h"

#include "link/limit_variable.h"
#include "tools/emulator/rcon_request.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

struct StockCvar {
    QString name;
    QString value;
};

const QList<StockCvar> StockCvars = {
    {u"g_gametype"_s, u"dm"_s},      {u"scr_killcam"_s, u"1"_s},
    {u"scr_freelook"_s, u"1"_s},     {u"scr_spectateenemy"_s, u"0"_s},
    {u"scr_friendlyfire"_s, u"0"_s}, {u"scr_teambalance"_s, u"0"_s},
};

// A fresh server's value of each entry of LimitVariables, in the same order.
constexpr std::array<QStringView, LimitVariables.size()> StockLimitValues = {
    u"30", u"30", u"30", u"30", u"0", u"50", u"100", u"10", u"50", u"10", u"15", u"15",
};

QList<GameServerEmulator::Player> stockPlayers()
{
    return {
        {0, 12, u"48"_s, u"465030"_s, u"^1Big ^7Bob"_s, 0, u"198.51.100.23:28960"_s, 31337, 25000},
        {1, 7, u"112"_s, u"0"_s, u"Sniper Wolf"_s, 50, u"203.0.113.40:28960"_s, 6597, 5000},
        {3, 0, u"CNCT"_s, u"0"_s, u"New  Guy"_s, 50, u"198.51.100.77:28961"_s, 1024, 5000},
        {4, 21, u"35"_s, u"719452"_s, u"^3Lt. ^7Dan ^1Taylor"_s, 0, u"203.0.113.9:-2573"_s, 48211,
         20000},
    };
}

QString withoutColourCodes(const QString& name)
{
    static const QRegularExpression colourCode(u"\\^."_s);
    return QString(name).remove(colourCode);
}

QString column(qint64 number, int width)
{
    return QString::number(number).rightJustified(width);
}

// One row in the engine's fixed columns: numbers right-aligned, the name
// padded to 15 and ended by a colour reset.
QString statusRow(const GameServerEmulator::Player& player)
{
    const QString namePadding(qMax<qsizetype>(0, 15 - player.name.size()), u' ');
    return column(player.clientNum, 3) % u' ' % column(player.score, 5) % u' ' %
           player.ping.rightJustified(4) % u' ' % player.guid.rightJustified(6) % u' ' %
           player.name % u"^7" % namePadding % u' ' % column(player.lastMsg, 2) % u' ' %
           player.address.leftJustified(19) % u' ' % column(player.qport, 5) % u' ' %
           column(player.rate, 5) % u'\n';
}

QString userInfoLine(const QString& key, const QString& value)
{
    return key.leftJustified(20) % value % u'\n';
}

} // namespace

EmulatedConsole::EmulatedConsole()
    : currentMap(u"mp_harbor"_s)
    , playerList(stockPlayers())
{
    for (const StockCvar& stock : StockCvars)
        cvars.insert(stock.name, {stock.name, stock.value, stock.value});
    for (qsizetype limit = 0; limit < std::ssize(LimitVariables); ++limit) {
        const QString name = LimitVariables[limit].variable.toString();
        const QString value = StockLimitValues[limit].toString();
        cvars.insert(name, {name, value, value});
    }

    commands = {
        {u"status"_s,
         [this](const QStringList&) {
             return status();
         }},
        // Returns QString, not the builder, which would outlive the joined words.
        {u"say"_s,
         [](const QStringList& words) -> QString {
             return u"console: "_s % words.mid(1).join(u' ') % u'\n';
         }},
        {u"map"_s,
         [this](const QStringList& words) {
             return changeMap(words);
         }},
        {u"map_restart"_s,
         [](const QStringList&) {
             return QString();
         }},
        {u"clientkick"_s,
         [this](const QStringList& words) {
             return removePlayer(words, u"was kicked");
         }},
        {u"banclient"_s,
         [this](const QStringList& words) {
             return removePlayer(words, u"was banned");
         }},
        {u"tempbanclient"_s,
         [this](const QStringList& words) {
             return removePlayer(words, u"was kicked and banned for a while");
         }},
        {u"dumpuser"_s,
         [this](const QStringList& words) {
             return dumpUser(words);
         }},
        {u"pb_sv_getss"_s,
         [this](const QStringList& words) {
             return screenshot(words);
         }},
    };
}

QString EmulatedConsole::execute(QStringView commandLine)
{
    const QStringList words = SplitCommandWords(commandLine);
    if (words.isEmpty())
        return {};
    const QString key = words.first().toLower();
    if (const auto command = commands.constFind(key); command != commands.cend())
        return (*command)(words);
    if (cvars.contains(key))
        return readOrSetCvar(words);
    return u"Unknown command \""_s % words.first() % u"\"\n";
}

QString EmulatedConsole::cvar(const QString& name) const
{
    return cvars.value(name.toLower()).value;
}

void EmulatedConsole::setCvar(const QString& name, const QString& value)
{
    const QString key = name.toLower();
    if (cvars.contains(key))
        cvars[key].value = value;
    else
        cvars.insert(key, {name, value, value});
}

QString EmulatedConsole::readOrSetCvar(const QStringList& words)
{
    Cvar& variable = cvars[words.first().toLower()];
    if (words.size() > 1) {
        variable.value = words.at(1);
        return {};
    }
    return u"\""_s % variable.name % u"\" is:\""_s % variable.value % u"^7\" default:\""_s %
           variable.defaultValue % u"^7\"\n"_s;
}

QString EmulatedConsole::status() const
{
    QString table = u"map: "_s % currentMap % u'\n' %
                    u"num score ping guid name lastmsg address qport rate\n"_s %
                    u"--- ----- ---- ------ --------------- ------- --------------------- "
                    u"----- -----\n"_s;
    for (const Player& player : playerList)
        table += statusRow(player);
    return table + u'\n';
}

QString EmulatedConsole::changeMap(const QStringList& words)
{
    if (words.size() > 1)
        currentMap = words.at(1);
    return {};
}

QString EmulatedConsole::removePlayer(const QStringList& words, QStringView outcome)
{
    if (words.size() < 2)
        return u"Usage: "_s % words.first() % u" <client number>\n"_s;
    bool isNumber = false;
    const int clientNum = words.at(1).toInt(&isNumber);
    for (qsizetype i = 0; isNumber && i < playerList.size(); ++i) {
        if (playerList.at(i).clientNum == clientNum)
            return playerList.takeAt(i).name % u"^7 "_s % outcome % u'\n';
    }
    return u"Bad client slot: "_s % words.at(1) % u'\n';
}

QString EmulatedConsole::dumpUser(const QStringList& words) const
{
    if (words.size() < 2)
        return u"Usage: dumpuser <player name>\n"_s;
    const QString wanted = withoutColourCodes(words.at(1));
    for (const Player& player : playerList) {
        if (withoutColourCodes(player.name).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        return u"userinfo\n--------\n"_s % userInfoLine(u"name"_s, player.name) %
               userInfoLine(u"rate"_s, QString::number(player.rate)) %
               userInfoLine(u"snaps"_s, u"20"_s) % userInfoLine(u"ip"_s, player.address);
    }
    return u"Player "_s % words.at(1) % u" is not on the server\n"_s;
}

QString EmulatedConsole::screenshot(const QStringList& words) const
{
    if (words.size() > 1)
        return u"PunkBuster Server: Screen shot requested from slot "_s % words.at(1) % u'\n';
    return u"PunkBuster Server: Screen shot requested from "_s %
           QString::number(playerList.size()) % u" players\n"_s;
}
