// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/arrow_icon_engine.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

ArrowIconEngine::ArrowIconEngine(const QWidget& shownOn)
    : widget(&shownOn)
{}

void ArrowIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State)
{
    if (!widget)
        return;
    QStyleOption option;
    option.initFrom(widget);
    option.rect = rect;
    if (mode == QIcon::Disabled) {
        option.state &= ~QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    widget->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, painter, widget);
}

QPixmap ArrowIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap drawn(size);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    paint(&painter, drawn.rect(), mode, state);
    return drawn;
}

QIconEngine* ArrowIconEngine::clone() const
{
    return widget ? new ArrowIconEngine(*widget) : nullptr;
}
