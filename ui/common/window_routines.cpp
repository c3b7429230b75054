// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/window_routines.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <utility>

namespace {

// Hands each event the window sees, the keys its controls leave unused
// among them, to handle, which tells whether it took the event.
class WindowEvents : public QObject {
public:
    using Handler = std::function<bool(QWidget& window, const QEvent& event)>;

    WindowEvents(QWidget* window, Handler handler)
        : QObject(window)
        , handle(std::move(handler))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return handle(*static_cast<QWidget*>(parent()), *event) ||
               QObject::eventFilter(watched, event);
    }

private:
    Handler handle;
};

// The room beside bar on the screen: right of it or below it, whichever is
// larger; the whole screen without a bar.
QRect roomBeside(const QWidget* bar, const QRect& screen)
{
    if (!bar || !bar->isVisible())
        return screen;
    const QRect taken = bar->frameGeometry();
    const QRect right(QPoint(taken.right() + 1, screen.top()), screen.bottomRight());
    const QRect below(QPoint(screen.left(), taken.bottom() + 1), screen.bottomRight());
    const auto area = [](const QRect& room) {
        return qint64{room.width()} * room.height();
    };
    return area(right) >= area(below) ? right : below;
}

// A form laid out by hand at a fixed size moves into a scroll area the size
// of what is left.
void shrinkInto(QWidget* window, const QSize& room)
{
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize fits = window->size().boundedTo(room - frame);
    if (fits == window->size())
        return;
    if (window->layout()) {
        window->setMaximumSize(fits);
        window->resize(fits);
        return;
    }
    auto* content = new QWidget;
    content->setFixedSize(window->size());
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        const bool hidden =
            child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
        child->setParent(content);
        child->setVisible(!hidden);
    }
    auto* scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("scrFitted"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setToolTip(QStringLiteral("The window is larger than the room beside the bar: "
                                        "scroll to reach the rest"));
    scroller->setWidget(content);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
    window->setFixedSize(fits);
}

// The outermost owner of window: the bar, when the window has one.
const QWidget* barOf(const QWidget& window)
{
    const QWidget* bar = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    while (bar && bar->parentWidget())
        bar = bar->parentWidget()->window();
    return bar;
}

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
    new WindowEvents(window, [](QWidget& closing, const QEvent& event) {
        if (event.type() != QEvent::KeyPress ||
            static_cast<const QKeyEvent&>(event).key() != Qt::Key_Escape)
            return false;
        closing.close();
        return true;
    });
}

void placeBesideBar(QWidget* window)
{
    new WindowEvents(window, [placed = false](QWidget& placing, const QEvent& event) mutable {
        if (placed || event.type() != QEvent::Show)
            return false;
        placed = true;
        const QRect room = roomBeside(barOf(placing), placing.screen()->availableGeometry());
        shrinkInto(&placing, room.size());
        placing.move(room.topLeft());
        return false;
    });
}

void setUpToolWindow(QWidget* window)
{
    window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    setTopmost(window);
    closeOnEscape(window);
    pressButtonsOnEnter(window);
    placeBesideBar(window);
}

void pressButtonsOnEnter(QWidget* window)
{
    // A push button that is not a dialog's auto-default button takes only
    // Space and leaves Enter to the window.
    new WindowEvents(window, [](QWidget& pressing, const QEvent& event) {
        if (event.type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(event);
        auto* button = qobject_cast<QPushButton*>(pressing.focusWidget());
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        if (!enter || key.modifiers() & ~Qt::KeypadModifier || !button || !button->isEnabled())
            return false;
        if (!key.isAutoRepeat())
            button->click();
        return true;
    });
}
