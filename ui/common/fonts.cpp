// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/fonts.h"

#include <QFontDatabase>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Installed on every desktop this program is built on (fonts-dejavu-core).
const QString FallbackFamily = u"DejaVu Sans"_s;

bool isInstalled(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QFont firstInstalled(const QString& wanted)
{
    if (isInstalled(wanted) || !isInstalled(FallbackFamily))
        return QFont(wanted);
    return QFont(FallbackFamily);
}

} // namespace

QFont programFont()
{
    QFont font = firstInstalled(u"MS Sans Serif"_s);
    font.setPointSize(8);
    return font;
}

QFont smallFont()
{
    // Asked for by a dozen controls; looking through the installed families
    // once is enough.
    static const QFont small = [] {
        QFont font(u"Small Fonts"_s);
        if (isInstalled(font.family())) {
            font.setPointSizeF(6.75);
            return font;
        }
        font = firstInstalled(FallbackFamily);
        // A 7-pixel DejaVu Sans has the 9-pixel line of "Small Fonts" 6.75 pt.
        font.setPixelSize(7);
        return font;
    }();
    return small;
}

QFont terminalFont()
{
    QFont font(u"Terminal"_s);
    if (!isInstalled(font.family()))
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(9);
    return font;
}
