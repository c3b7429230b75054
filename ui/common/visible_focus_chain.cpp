// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/visible_focus_chain.h"

#include <QEvent>
#include <QWidget>

#include <utility>

VisibleFocusChain::VisibleFocusChain(QWidget& watchedWindow)
    : QObject(&watchedWindow)
    , window(watchedWindow)
{
    const QList<QWidget*> children = window.findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->window() == &window && child->focusPolicy() != Qt::NoFocus)
            controls.append({child, child->focusPolicy()});
    }
    window.installEventFilter(this);
    update();
}

bool VisibleFocusChain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window && event->type() == QEvent::Resize)
        update();
    return QObject::eventFilter(watched, event);
}

void VisibleFocusChain::update()
{
    for (const Control& control : std::as_const(controls)) {
        if (control.widget)
            control.widget->setFocusPolicy(inView(*control.widget) ? control.designedPolicy
                                                                   : Qt::NoFocus);
    }
    moveFocusIntoView();
}

bool VisibleFocusChain::inView(const QWidget& control) const
{
    const QRect area(control.mapTo(&window, QPoint(0, 0)), control.size());
    return window.rect().contains(area);
}

void VisibleFocusChain::moveFocusIntoView()
{
    QWidget* focused = window.focusWidget();
    if (!focused || focused->focusPolicy() != Qt::NoFocus)
        return;
    for (QWidget* next = focused->nextInFocusChain(); next != focused;
         next = next->nextInFocusChain()) {
        if (next->window() == &window && (next->focusPolicy() & Qt::TabFocus) &&
            next->isVisibleTo(&window) && next->isEnabled() && !next->focusProxy()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    focused->clearFocus();
}
