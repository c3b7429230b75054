#include "ui/common/logo.h"

using namespace Qt::StringLiterals;

QPixmap ProductLogo()
{
    return QPixmap(u":/logo.png"_s);
}
