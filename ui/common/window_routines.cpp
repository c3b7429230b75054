// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/window_routines.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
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

// Sees the Enter a focused push button leaves unused: one that is not a
// dialog's auto-default button takes only Space.
class EnterPresser : public QObject {
public:
    explicit EnterPresser(QWidget* window)
        : QObject(window)
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(static_cast<QWidget*>(parent())->focusWidget());
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || key->modifiers() & ~Qt::KeypadModifier || !button || !button->isEnabled())
            return QObject::eventFilter(watched, event);
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

} // namespace

void setTopmost(QWidget* window)
{
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void removeCloseCommand(QWidget* window)
{
    window->setWindowFlag(Qt::WindowCloseButtonHint, false);
}

void closeOnEscape(QWidget* window)
{
    window->installEventFilter(new EscapeCloser(window));
}

void pressButtonsOnEnter(QWidget* window)
{
    window->installEventFilter(new EnterPresser(window));
}
