// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// The project's home page, opened from the logo.
inline constexpr QStringView HomePage = u"https://ravlo.example.org/";
