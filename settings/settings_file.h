#pragma once

#include <QString>
#include <QStringView>

// Where each remembered value lives in the settings file beside the program.
namespace Settings {

inline constexpr QStringView FileName = u"ravlo.ini";

// The settings file inside the program's folder (which ends in a separator).
inline QString FilePath(const QString& appFolder)
{
    return appFolder + FileName;
}

inline constexpr QStringView ServerSection = u"Server";
inline constexpr QStringView ServerIPKey = u"ServerIP";
inline constexpr QStringView ServerPortKey = u"ServerPort";
inline constexpr QStringView DefaultServerIP = u"0.0.0.0";
inline constexpr QStringView DefaultServerPort = u"12203";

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
// each interval. The defaults suit stock servers; 0 ms sends without pacing.
inline constexpr WholeNumberKey RconBurst{ServerSection, u"RconBurst", 1, 1, 100};
inline constexpr WholeNumberKey RconInterval{ServerSection, u"RconInterval", 500, 0, 10000};

// Older files may hold the password in clear here; it is read, never written.
inline constexpr QStringView LegacyPasswordKey = u"ServerPassword";

// The stock maps, prepared by hand and only ever read.
inline constexpr QStringView MapsSection = u"Maps";
// The user's own maps: one key per map name, each with the value below.
inline constexpr QStringView UserMapsSection = u"UserMaps";
inline constexpr QStringView UserMapValue = u"ok";

} // namespace Settings
