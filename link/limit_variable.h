// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <array>

// One of the server's time limits, score limits and grace periods: the
// variable a read asks for (its name also tells the query which answer is
// its own), how many digits the user may type for it, and the words its
// field is labelled with where the limits dialog has no field of its own (in
// English: profileText() shows them).
struct LimitVariable {
    QStringView variable;
    int fieldLength;
    const char* caption;
};

// The first game's, read and written in this order; the limits dialog's form
// has a field for each.
inline constexpr std::array<LimitVariable, 12> LimitVariables = {{
    {u"scr_dm_timelimit", 2, {}},
    {u"scr_tdm_timelimit", 2, {}},
    {u"scr_re_timelimit", 2, {}},
    {u"scr_bel_timelimit", 2, {}},
    {u"scr_sd_timelimit", 2, {}},
    {u"scr_dm_scorelimit", 2, {}},
    {u"scr_tdm_scorelimit", 2, {}},
    {u"scr_re_scorelimit", 2, {}},
    {u"scr_bel_scorelimit", 2, {}},
    {u"scr_sd_scorelimit", 2, {}},
    {u"scr_re_graceperiod", 4, {}},
    {u"scr_sd_graceperiod", 4, {}},
}};
