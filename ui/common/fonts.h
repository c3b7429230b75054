#pragma once

#include <QFont>

// The small sans serif of the option buttons and lists: "Small Fonts" 6.75 pt
// where installed, otherwise the closest small sans serif.
QFont SmallFont();

// The fixed-pitch font of the console's text fields: "Terminal" 9 pt where
// installed, otherwise the system's fixed-pitch font at that size.
QFont TerminalFont();
