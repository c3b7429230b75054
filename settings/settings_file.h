// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// Where each remembered value lives in the settings file beside the program.
namespace Settings {

inline constexpr QStringView FileName = u"ravlo.ini";

// The settings file inside the program's folder (which ends in a separator).
inline QString filePath(const QString& appFolder)
{
    return appFolder + FileName;
}

inline constexpr QStringView ServerSection = u"Server";

// A whole-number entry: a value that is not a whole number within
// [minimum, maximum] reads as the default.
struct WholeNumberKey {
    QStringView section;
    QStringView key;
    int defaultValue;
    int minimum;
    int maximum;
};

// How fast requests may leave for the server: a burst at once, then one more
// each interval; 0 ms sends without pacing. Absent, the game profile's pace
// applies (the defaults are the first game's).
inline constexpr WholeNumberKey RconBurst{ServerSection, u"RconBurst", 1, 1, 100};
inline constexpr WholeNumberKey RconInterval{ServerSection, u"RconInterval", 500, 0, 10000};

// A text entry and what it reads as while absent.
struct TextKey {
    QStringView section;
    QStringView key;
    QStringView defaultValue;
};

// The current server, as the connection fields hold it: the port too is kept
// as typed, so that the fields show what the user left in them.
inline constexpr TextKey ServerIP{ServerSection, u"ServerIP", u"0.0.0.0"};
inline constexpr TextKey ServerPort{ServerSection, u"ServerPort", u"12203"};

// The current server's game profile, or Automatic to tell from the server.
inline constexpr TextKey ServerProfile{ServerSection, u"Profile", u"Automatic"};

// Chat lines said in a rotation; the lines live in a file of their own.
inline constexpr QStringView MessagesSection = u"Messages";
inline constexpr WholeNumberKey MessagesOn{MessagesSection, u"On", 0, 0, 1};
inline constexpr WholeNumberKey MessagesIntervalSeconds{MessagesSection, u"Interval", 120, 30,
                                                        3600};
inline constexpr WholeNumberKey MessagesShuffled{MessagesSection, u"Shuffled", 0, 0, 1};

// Warning, then removing, players whose ping stays out of range.
inline constexpr QStringView PingWatchSection = u"PingWatch";
inline constexpr WholeNumberKey PingWatchOn{PingWatchSection, u"On", 0, 0, 1};
inline constexpr WholeNumberKey PingWatchMinPing{PingWatchSection, u"MinPing", 0, 0, 999};
inline constexpr WholeNumberKey PingWatchMaxPing{PingWatchSection, u"MaxPing", 250, 0, 999};
inline constexpr WholeNumberKey PingWatchChecks{PingWatchSection, u"Checks", 3, 1, 20};
inline constexpr WholeNumberKey PingWatchIntervalSeconds{PingWatchSection, u"Interval", 30, 10,
                                                         3600};
inline constexpr WholeNumberKey PingWatchWarnOnly{PingWatchSection, u"WarnOnly", 0, 0, 1};
inline constexpr TextKey PingWatchWarning{PingWatchSection, u"Warning",
                                          u"^3{name}^7, your ping is too high ({ping} ms)"};
// Each name in double quotes, separated by commas: a name may hold a comma.
inline constexpr TextKey PingWatchExempt{PingWatchSection, u"Exempt", u""};

// Whether the player menu asks before a ban or a temporary ban.
inline constexpr QStringView ConsoleSection = u"Console";
inline constexpr WholeNumberKey ConfirmBans{ConsoleSection, u"ConfirmBans", 1, 0, 1};

// How often the overview asks every saved server for its public status.
inline constexpr QStringView ServersSection = u"Servers";
inline constexpr WholeNumberKey ServersRefreshSeconds{ServersSection, u"RefreshSeconds", 15, 5,
                                                      3600};

// The player history: empty Database is the local file in the user's data
// folder, postgresql://HOST:PORT/NAME a shared database (its password in the
// credential store, filed under that name).
inline constexpr QStringView HistorySection = u"History";
inline constexpr TextKey HistoryDatabase{HistorySection, u"Database", u""};
inline constexpr WholeNumberKey HistoryRetentionDays{HistorySection, u"RetentionDays", 365, 1,
                                                     36500};
inline constexpr WholeNumberKey HistoryKeepAddresses{HistorySection, u"KeepAddresses", 1, 0, 1};

// Which happenings the tray icon tells of, each on (1) or off (0).
inline constexpr QStringView NotificationsSection = u"Notifications";
inline constexpr WholeNumberKey NotifyServerSilent{NotificationsSection, u"ServerSilent", 1, 0, 1};
inline constexpr WholeNumberKey NotifyServerBack{NotificationsSection, u"ServerBack", 1, 0, 1};
inline constexpr WholeNumberKey NotifyPingKick{NotificationsSection, u"PingKick", 1, 0, 1};
inline constexpr WholeNumberKey NotifyRefusal{NotificationsSection, u"Refusal", 1, 0, 1};
inline constexpr WholeNumberKey NotifyWatchedJoin{NotificationsSection, u"WatchedJoin", 1, 0, 1};

// Where the user left each window: one key per window, "x,y" of its frame.
inline constexpr QStringView WindowsSection = u"Windows";

// Older files may hold the password in clear here; it is read, never written.
inline constexpr QStringView LegacyPasswordKey = u"ServerPassword";

// The stock maps, prepared by hand and only ever read.
inline constexpr QStringView MapsSection = u"Maps";
// The user's own maps: one key per map name, each with the value below.
inline constexpr QStringView UserMapsSection = u"UserMaps";
inline constexpr QStringView UserMapValue = u"ok";

} // namespace Settings
