// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/screenshot/captioned_picture.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr int CaptionHeight = 24;

} // namespace

QPixmap captionedPicture(QWidget& window)
{
    const QPixmap content = window.grab();
    QPixmap picture(content.width(), CaptionHeight + content.height());
    picture.fill(window.palette().color(QPalette::Highlight));
    QPainter painter(&picture);
    painter.setPen(window.palette().color(QPalette::HighlightedText));
    QFont bold = window.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRect(8, 0, content.width() - 16, CaptionHeight), Qt::AlignVCenter,
                     window.windowTitle());
    painter.drawPixmap(0, CaptionHeight, content);
    return picture;
}
