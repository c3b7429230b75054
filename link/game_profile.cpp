// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/game_profile.h"

#include "link/public_status.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using Option = GameProfile::Option;
using OptionValue = GameProfile::OptionValue;
using Sign = GameProfile::Sign;

// The first game: what the program always spoke.

constexpr GameType FirstGameTypes[] = {
    {u"dm", QT_TRANSLATE_NOOP("GameProfile", "Death Match")},
    {u"tdm", QT_TRANSLATE_NOOP("GameProfile", "Team Death Match")},
    {u"re", QT_TRANSLATE_NOOP("GameProfile", "Retrieval")},
    {u"bel", QT_TRANSLATE_NOOP("GameProfile", "Behind Enemy Lines")},
    {u"sd", QT_TRANSLATE_NOOP("GameProfile", "Search & Destroy")},
    {u"hq", QT_TRANSLATE_NOOP("GameProfile", "HeadQuarters")},
};

constexpr OptionValue FirstGameFriendlyFire[] = {
    {u"0", QT_TRANSLATE_NOOP("GameProfile", "0 - OFF")},
    {u"1", QT_TRANSLATE_NOOP("GameProfile", "1 - ON")},
    {u"2", QT_TRANSLATE_NOOP("GameProfile", "2 - Reflective")},
    {u"3", QT_TRANSLATE_NOOP("GameProfile", "3 - Shared")}};
constexpr OptionValue FirstGameTeamBalance[] = {
    {u"0", QT_TRANSLATE_NOOP("GameProfile", "0 - OFF")},
    {u"1", QT_TRANSLATE_NOOP("GameProfile", "1 - within 1 player")},
    {u"2", QT_TRANSLATE_NOOP("GameProfile", "2 - whitin 2 player")},
    {u"3", QT_TRANSLATE_NOOP("GameProfile", "3 - within 3 player")}};

// In the order the bar reads them back.
constexpr Option FirstGameOptions[] = {
    {ServerOption::GameType, u"g_gametype", {}, {}},
    {ServerOption::FriendlyFire, u"scr_friendlyfire", FirstGameFriendlyFire, {}},
    {ServerOption::KillCam, u"scr_killcam", {}, {}},
    {ServerOption::FreeLook, u"scr_freelook", {}, {}},
    {ServerOption::SpectateEnemy, u"scr_spectateenemy", {}, {}},
    {ServerOption::TeamBalance, u"scr_teambalance", FirstGameTeamBalance, {}},
};

constexpr Sign FirstGameSigns[] = {{u"gamename", u"Call of Duty"}};

// The Quake III engine as ioquake3 and OpenArena run it: numeric game
// types, no guid or qport in the status table, no anti-cheat service, bans
// by address only, and a flood guard that lets ten requests through at once.

constexpr GameType QuakeGameTypes[] = {
    {u"0", QT_TRANSLATE_NOOP("GameProfile", "Free For All")},
    {u"1", QT_TRANSLATE_NOOP("GameProfile", "Tournament")},
    {u"3", QT_TRANSLATE_NOOP("GameProfile", "Team Deathmatch")},
    {u"4", QT_TRANSLATE_NOOP("GameProfile", "Capture the Flag")},
    {u"5", QT_TRANSLATE_NOOP("GameProfile", "One Flag CTF")},
    {u"6", QT_TRANSLATE_NOOP("GameProfile", "Overload")},
    {u"7", QT_TRANSLATE_NOOP("GameProfile", "Harvester")},
    {u"8", QT_TRANSLATE_NOOP("GameProfile", "Elimination")},
    {u"9", QT_TRANSLATE_NOOP("GameProfile", "CTF Elimination")},
    {u"10", QT_TRANSLATE_NOOP("GameProfile", "Last Man Standing")},
    {u"11", QT_TRANSLATE_NOOP("GameProfile", "Double Domination")},
    {u"12", QT_TRANSLATE_NOOP("GameProfile", "Domination")},
};

constexpr OptionValue QuakeOffOnList[] = {{u"0", QT_TRANSLATE_NOOP("GameProfile", "0 - OFF")},
                                          {u"1", QT_TRANSLATE_NOOP("GameProfile", "1 - ON")}};

constexpr Option QuakeOptions[] = {
    {ServerOption::GameType, u"g_gametype", {}, {}},
    {ServerOption::FriendlyFire, u"g_friendlyfire", QuakeOffOnList, {}},
    {ServerOption::KillCam, {}, {}, QT_TRANSLATE_NOOP("GameProfile", "This game has no kill cam")},
    {ServerOption::FreeLook,
     {},
     {},
     QT_TRANSLATE_NOOP("GameProfile", "This game has no free look for the dead")},
    {ServerOption::SpectateEnemy,
     {},
     {},
     QT_TRANSLATE_NOOP("GameProfile", "This game has no setting for spectating the enemy")},
    {ServerOption::TeamBalance, u"g_teamForceBalance", QuakeOffOnList, {}},
};

constexpr LimitVariable QuakeLimits[] = {
    {u"timelimit", 3, QT_TRANSLATE_NOOP("GameProfile", "Time limit (minutes)")},
    {u"fraglimit", 3, QT_TRANSLATE_NOOP("GameProfile", "Frag limit")},
    {u"capturelimit", 3, QT_TRANSLATE_NOOP("GameProfile", "Capture limit")},
};

constexpr Sign QuakeSigns[] = {
    {u"version", u"ioq3*"},   {u"version", u"Q3 *"},    {u"com_gamename", u"Quake3Arena"},
    {u"gamename", u"baseq3"}, {u"gamename", u"baseoa"},
};

// The maps inside the pak files of OpenArena's data (Debian's openarena-data,
// baseoa/*.pk3: maps/NAME.bsp).
constexpr QStringView QuakeStandardMaps[] = {
    u"aggressor",      u"am_galmevish",    u"am_galmevish2", u"am_lavaarena",  u"am_lavactf",
    u"am_lavactfxl",   u"am_mckinleyish2", u"am_spacecont",  u"am_thornish",   u"am_underworks",
    u"am_underworks2", u"blitzkrieg3",     u"cbctf1",        u"ce1m7",         u"ctf_compromise",
    u"ctf_gate1",      u"ctf_inyard",      u"czest1dm",      u"czest1tourney", u"czest2ctf",
    u"czest3ctf",      u"delta",           u"dm4ish",        u"dm6ish",        u"fan",
    u"hydronex",       u"hydronex2",       u"islandctf",     u"islanddm",      u"kaos",
    u"kaos2",          u"mlca1",           u"mlctf1beta",    u"oa_bases3",     u"oa_bases3cl",
    u"oa_bases3p3ta",  u"oa_bases3plus3",  u"oa_bases5",     u"oa_bases7",     u"oa_ctf2",
    u"oa_ctf2old",     u"oa_ctf4ish",      u"oa_dm1",        u"oa_dm2",        u"oa_dm3",
    u"oa_dm4",         u"oa_dm5",          u"oa_dm6",        u"oa_dm7",        u"oa_koth1",
    u"oa_koth2",       u"oa_minia",        u"oa_pvomit",     u"oa_reptctf11",  u"oa_rpg3dm2",
    u"oa_shine",       u"oa_shouse",       u"oa_spirit3",    u"oa_thor",       u"oasago1",
    u"oasago2",        u"ps37ctf",         u"ps37ctf2",      u"ps9ctf",        u"pul1ctf",
    u"pul1duel-oa",    u"pxlfan",          u"q3dm6ish",      u"sleekgrinder",  u"slimefac",
    u"suspended",      u"wrackdm17",
};

const GameProfile Profiles[] = {
    {
        u"Call of Duty",
        "\xFF\xFF\xFF\xFF\x02",
        true,
        FirstGameTypes,
        FirstGameStatusLayout,
        FirstGameOptions,
        LimitVariables,
        {u"clientkick {client}", u"dumpuser \"{name}\"", u"banclient {client}",
         u"tempbanclient {client}", u"PB_SV_GetSs {slot}", u"pb_sv_getss"},
        {},
        false,
        {},
        {},
        QT_TRANSLATE_NOOP("GameProfile", "This game has no ban list the program can read"),
        u"map_restart",
        1,
        500,
        false,
        FirstGameSigns,
        {},
        // Where older copies keep the one list they offer on every server.
        u"UserMaps",
    },
    {
        u"Quake III engine",
        "\xFF\xFF\xFF\xFF",
        false,
        QuakeGameTypes,
        QuakeThreeStatusLayout,
        QuakeOptions,
        QuakeLimits,
        {u"clientkick {client}", u"dumpuser {client}", u"banaddr {client}", {}, {}, {}},
        QT_TRANSLATE_NOOP("GameProfile",
                          "This game has no temporary bans and no anti-cheat screenshots"),
        true,
        u"listbans",
        // By the entry itself, not its number: the numbers move up when an
        // earlier entry goes, so a number read a moment ago may name another.
        u"bandel {entry}",
        {},
        // Without an argument the restart waits five seconds.
        u"map_restart 0",
        10,
        1000,
        true,
        QuakeSigns,
        QuakeStandardMaps,
        u"UserMaps:Quake III engine",
    },
};

bool matches(QStringView value, QStringView pattern)
{
    if (pattern.endsWith(u'*'))
        return value.startsWith(pattern.chopped(1), Qt::CaseInsensitive);
    return value.compare(pattern, Qt::CaseInsensitive) == 0;
}

} // namespace

const GameProfile::Option* GameProfile::option(ServerOption which) const
{
    const auto found = std::ranges::find(options, which, &Option::option);
    return found == options.end() ? nullptr : &*found;
}

QStringList GameProfile::gameTypeCodes() const
{
    QStringList codes;
    for (const GameType& type : gameTypes)
        codes.append(type.code.toString());
    return codes;
}

QString GameProfile::passwordRefusal(QStringView password) const
{
    if (passwordMayHoldSpace || !password.contains(u' '))
        return {};
    return QCoreApplication::translate("GameProfile",
                                       "this server's engine cannot take a password with a space");
}

bool GameProfile::isNamedBy(const PublicStatus& status) const
{
    return std::ranges::any_of(signs, [&status](const Sign& sign) {
        const auto value = status.variables.constFind(sign.key.toString());
        return value != status.variables.cend() && matches(*value, sign.pattern);
    });
}

std::span<const GameProfile> gameProfiles()
{
    return Profiles;
}

const GameProfile& firstGameProfile()
{
    return Profiles[0];
}

QStringList profileChoices()
{
    QStringList choices{AutomaticProfile.toString()};
    for (const GameProfile& profile : Profiles)
        choices.append(profile.name.toString());
    return choices;
}

const GameProfile* profileNamed(QStringView name)
{
    const auto found = std::ranges::find_if(Profiles, [name](const GameProfile& profile) {
        return profile.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == std::end(Profiles) ? nullptr : &*found;
}

const GameProfile* detectProfile(const PublicStatus& status)
{
    const auto found = std::ranges::find_if(
        Profiles, [&status](const GameProfile& profile) { return profile.isNamedBy(status); });
    return found == std::end(Profiles) ? nullptr : &*found;
}

const GameProfile& chooseProfile(QStringView setting, const std::optional<PublicStatus>& answer)
{
    if (const GameProfile* named = profileNamed(setting))
        return *named;
    if (answer) {
        if (const GameProfile* detected = detectProfile(*answer))
            return *detected;
    }
    return firstGameProfile();
}
