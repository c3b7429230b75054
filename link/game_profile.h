// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/limit_variable.h"
#include "link/status_reader.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>
#include <span>

struct PublicStatus;

// One of the server's game types: the code `g_gametype` holds and the name
// the user picks it by (in English: profileText() shows it).
struct GameType {
    QStringView code;
    const char* name;
};

// The server options the bar shows and sets, each one variable.
enum class ServerOption { GameType, FriendlyFire, KillCam, FreeLook, SpectateEnemy, TeamBalance };

// How one game of the engine family is spoken to. Everything that differs
// between the games is a value here, so adding a game is a row of
// gameProfiles(), not code. The texts the user reads are English here, and
// shown through profileText().
// A handful of constants: the order of the members is the order a profile
// reads best in, not the tightest one.
struct GameProfile { // NOLINT(clang-analyzer-optin.performance.Padding)
    // A value of a mode list: what is written, and its entry's text.
    struct OptionValue {
        QStringView value;
        const char* caption;
    };

    // One of the bar's options on this game.
    struct Option {
        ServerOption option;
        // Empty when the game has no such variable.
        QStringView variable;
        // The values a mode list offers; an Off/On pair writes 0 and 1.
        std::span<const OptionValue> values;
        // Why the control does nothing here, when the variable is empty.
        const char* missingReason;
    };

    // The public status answer names this game when key's value is pattern,
    // in any case; a pattern ending in `*` names a start.
    struct Sign {
        QStringView key;
        QStringView pattern;
    };

    // What the user and the settings file call it.
    QStringView name;
    // What a request starts with; the rcon line follows.
    QByteArrayView packetHeader;
    // The engine cuts the command after the password's first word.
    bool passwordMayHoldSpace;
    std::span<const GameType> gameTypes;
    StatusLayout statusLayout;
    std::span<const Option> options;
    std::span<const LimitVariable> limits;
    // The command of each player action, in the console's button order
    // (kick, dump, ban, temporary ban, screenshot, screenshots of all);
    // empty where the game has none. {client} is the client number, {slot}
    // the anti-cheat slot (client number + 1), {name} the player's name.
    std::array<QStringView, 6> playerCommands;
    // Why a player action is missing.
    const char* missingActionReason;
    // A ban by address keeps the player in the game until kicked, so the
    // ban action kicks as well.
    bool banKeepsPlayer;
    // The ban list: the command that lists it (`Ban #N: ADDRESS/BITS`
    // lines) and the one that removes an entry, {entry} its ADDRESS/BITS;
    // both empty where the game has no ban list to read, and then why.
    QStringView banListCommand;
    QStringView banRemovalCommand;
    const char* missingBanListReason;
    QStringView mapRestart;
    // The flood guard's pace: a burst, then one request per interval.
    int burst;
    int intervalMs;
    // The guard counts public queries as it counts requests.
    bool guardCountsPublicQueries;
    // Any one of these in the public status answer names the game.
    std::span<const Sign> signs;
    // The standard maps, as the game's own data holds them; empty where the
    // settings file's "Maps" section lists them, prepared by hand.
    std::span<const QStringView> standardMaps;
    // The settings file's section of the user's own maps of this game.
    QStringView userMapsSection;

    const Option* option(ServerOption which) const;

    // Every game type code, in the order of gameTypes.
    QStringList gameTypeCodes() const;

    // Why this game cannot carry password (empty when it can): the open-source
    // engine never matches a password holding a space, and echoes its second
    // word.
    QString passwordRefusal(QStringView password) const;

    // The public status answer is about this game.
    bool isNamedBy(const PublicStatus& status) const;
};

// The profile setting that lets the public status query choose.
inline constexpr QStringView AutomaticProfile = u"Automatic";

// Every profile, the first game first.
std::span<const GameProfile> gameProfiles();

// The first game: what a server gets when nothing tells otherwise.
const GameProfile& firstGameProfile();

// AutomaticProfile, then the name of every profile: the choices of a
// server's profile setting.
QStringList profileChoices();

// The profile named so (in any case), or none.
const GameProfile* profileNamed(QStringView name);

// The profile the answer names, or none for a game no profile knows.
const GameProfile* detectProfile(const PublicStatus& status);

// What a server with the profile setting setting is spoken to as: a named
// profile as it is; Automatic (and a name no profile has) the game the public
// status answer names, the first game without an answer or with one no
// profile knows.
const GameProfile& chooseProfile(QStringView setting, const std::optional<PublicStatus>& answer);
