// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/window_routines.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Sees the keys the window's controls leave unused, Esc among them.
class EscapeCloser : public QObject {
public:
    explicit EscapeCloser(QWidget* window)
        : QObject(window)
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            static_cast<QWidget*>(parent())->close();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void SetTopmost(QWidget* window)
{
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void RemoveCloseCommand(QWidget* window)
{
    window->setWindowFlag(Qt::WindowCloseButtonHint, false);
}

void CloseOnEscape(QWidget* window)
{
    window->installEventFilter(new EscapeCloser(window));
}
