// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/bar_activity.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

// Notices use of the bar in two ways: an event filter on its child widgets turns presses, keys and
// wheel turns into used(), while inUse() is asked for conditions that last without raising such
// events. The filter goes only on the children found at construction; the bar itself and widgets
// created later are not filtered.
BarActivity::BarActivity(QWidget& watchedBar)
    : QObject(&watchedBar)
    , bar(watchedBar)
{
    const QList<QWidget*> controls = bar.findChildren<QWidget*>();
    for (QWidget* control : controls)
        control->installEventFilter(this);
}

void BarActivity::countAsUse(std::function<bool()> running)
{
    work.append(std::move(running));
}

bool BarActivity::inUse() const
{
    if (bar.frameGeometry().contains(QCursor::pos()))
        return true;
    if (std::any_of(work.cbegin(), work.cend(), [](const auto& running) { return running(); }))
        return true;
    // An open drop-down list is a popup window of its own, a child of its list.
    if (ownedByBar(QApplication::activePopupWidget()))
        return true;
    // Searched anew at each call, because the bar's dialogs are created on demand and may not have
    // existed at the last one.
    const QList<QDialog*> dialogs = bar.findChildren<QDialog*>();
    return std::any_of(dialogs.cbegin(), dialogs.cend(),
                       [](const QDialog* dialog) { return dialog->isVisible(); });
}

bool BarActivity::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        Q_EMIT used();
        break;
    default:
        break;
    }
    // The base class returns false, so the control still receives the event.
    return QObject::eventFilter(watched, event);
}

// The walk starts at object itself, and null, as when no popup is open, gives false.
bool BarActivity::ownedByBar(const QObject* object) const
{
    for (; object; object = object->parent()) {
        if (object == &bar)
            return true;
    }
    return false;
}
