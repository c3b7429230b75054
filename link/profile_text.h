// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A text of the game profile tables (a game type's name, a mode's caption, a
// limit's caption, why a control does nothing here) as the user reads it: in
// the user's language. The tables hold the English through
// QT_TRANSLATE_NOOP, so that they stay constants; a text a table leaves out
// (nullptr) gives an empty one.
QString profileText(const char* english);
