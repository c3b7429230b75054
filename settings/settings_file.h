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

// Older files may hold the password in clear here; it is read, never written.
inline constexpr QStringView LegacyPasswordKey = u"ServerPassword";

// The stock maps, prepared by hand and only ever read.
inline constexpr QStringView MapsSection = u"Maps";
// The user's own maps: one key per map name, each with the value below.
inline constexpr QStringView UserMapsSection = u"UserMaps";
inline constexpr QStringView UserMapValue = u"ok";

} // namespace Settings
