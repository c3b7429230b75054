// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/emulator/public_answer.h"

#include "tools/emulator/emulated_console.h"
#include "tools/emulator/rcon_request.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The number at the start of the text, 0 when there is none, as the engine
// reads a variable's integer.
int leadingNumber(const QString& text)
{
    static const QRegularExpression number(u"^\\s*[-+]?\\d+"_s);
    return number.match(text).captured().toInt();
}

QString infoValue(const EmulatedConsole& console, const InfoKey& key, const QString& challenge)
{
    const QList<EmulatedPlayer> players = console.players();
    switch (key.source) {
    case InfoSource::Cvar:
        return console.cvar(key.argument);
    case InfoSource::Text:
        return key.argument;
    case InfoSource::Challenge:
        return challenge;
    case InfoSource::Map:
        return console.map();
    case InfoSource::Clients:
        return QString::number(players.size());
    case InfoSource::Humans:
        return QString::number(std::ranges::count_if(
            players, [](const EmulatedPlayer& player) { return player.address != u"bot"; }));
    case InfoSource::GameTypeNumber:
        return QString::number(leadingNumber(console.cvar(u"g_gametype"_s)));
    }
    return {};
}

// `\key\value` pairs; like the engine, a key whose value is empty is left out.
QString infoString(const EmulatedConsole& console, const QList<InfoKey>& keys,
                   const QString& challenge)
{
    QString pairs;
    for (const InfoKey& key : keys) {
        const QString value = infoValue(console, key, challenge);
        if (!value.isEmpty())
            pairs += u'\\' % key.key % u'\\' % value;
    }
    return pairs;
}

QString playerLine(const EmulatedPlayer& player)
{
    bool isNumber = false;
    const int ping = player.ping.toInt(&isNumber);
    return QString::number(player.score) % u' ' % QString::number(isNumber ? ping : 999) %
           u" \""_s % player.name % u"\"\n"_s;
}

} // namespace

QString publicAnswer(const EmulatedConsole& console, const PublicQuery& query)
{
    const GameDialect& game = console.game();
    if (query.kind == PublicQuery::Kind::Info)
        return u"infoResponse\n"_s % infoString(console, game.infoKeys, query.challenge);
    QString answer =
        u"statusResponse\n"_s % infoString(console, game.statusKeys, query.challenge) % u'\n';
    for (const EmulatedPlayer& player : console.players())
        answer += playerLine(player);
    return answer;
}
