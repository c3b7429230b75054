#pragma once

#include <QStringView>

// The project's home page, opened from the logo.
inline constexpr QStringView HomePage = u"https://ravlo.example.org/";
