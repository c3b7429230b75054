// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Keeps keyboard focus to the controls a window actually shows. A window
// smaller than its layout (a bar that folds up) still holds the controls it
// cuts off; unchecked, Tab would reach them and Space act on them unseen.
// At every resize, controls wholly inside the window take focus as designed,
// the others not at all; focus on a control that drops out moves on.
class VisibleFocusChain : public QObject {
    Q_OBJECT

public:
    // Remembers the focus policies window's controls have now; window
    // becomes the parent.
    explicit VisibleFocusChain(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();
    bool inView(const QWidget& control) const;
    void moveFocusIntoView();

    struct Control {
        QPointer<QWidget> widget;
        Qt::FocusPolicy designedPolicy;
    };

    QWidget& window;
    QList<Control> controls;
};
