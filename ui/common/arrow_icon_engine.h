// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIconEngine>
#include <QPointer>
#include <QWidget>

// An icon of the style's own down arrow, drawn as the widget's style draws
// it, in the widget's colours: no icon theme is looked up and no image read,
// so no image format plugin is loaded for it.
class ArrowIconEngine : public QIconEngine {
public:
    explicit ArrowIconEngine(const QWidget& widget);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    QPointer<const QWidget> widget;
};
