// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/logo.h"

#include <QImageReader>

using namespace Qt::StringLiterals;

QPixmap productLogo()
{
    // The format fixed and no guessing from the contents, so no image format
    // plugin is loaded to look at the file first.
    QImageReader reader(u":/logo.png"_s, "PNG");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImageReader(&reader);
}
