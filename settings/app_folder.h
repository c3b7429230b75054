// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The folder with one trailing directory separator: a backslash on Windows, a
// slash elsewhere. A folder that already ends in one gets no second.
QString withTrailingSeparator(QString folder);

// The folder of the program's executable, in native separators, ending in one.
// Needs a QCoreApplication.
QString programFolder();
