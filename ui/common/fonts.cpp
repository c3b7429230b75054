#include "ui/common/fonts.h"

#include <QFontDatabase>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

bool isInstalled(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

} // namespace

QFont SmallFont()
{
    // Asked for by a dozen controls; looking through the installed families
    // once is enough.
    static const QFont small = [] {
        QFont font(u"Small Fonts"_s);
        if (!isInstalled(font.family())) {
            font = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
            font.setStyleHint(QFont::SansSerif);
        }
        font.setPointSizeF(6.75);
        return font;
    }();
    return small;
}

QFont TerminalFont()
{
    QFont font(u"Terminal"_s);
    if (!isInstalled(font.family()))
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(9);
    return font;
}
