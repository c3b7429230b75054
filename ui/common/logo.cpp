#include "ui/common/logo.h"

using namespace Qt::StringLiterals;

QPixmap ProductLogo()
{
    // The format named, so no other image reader is tried first.
    return QPixmap(u":/logo.png"_s, "PNG");
}
