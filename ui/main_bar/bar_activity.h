// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QWidget;

// Tells the bar's idle count that the bar is being used: a click, a key press
// or a wheel turn on one of its controls restarts the count, and while the
// pointer rests over the bar, one of its drop-down lists is open, one of its
// dialogs is shown or work it started still runs, the bar counts as in use.
class BarActivity : public QObject {
    Q_OBJECT

public:
    // Watches the controls bar has now; bar becomes the parent.
    explicit BarActivity(QWidget& bar);

    bool inUse() const;
    // Work that keeps the bar in use while running() says so.
    void countAsUse(std::function<bool()> running);

Q_SIGNALS:
    void used();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ownedByBar(const QObject* object) const;

    QWidget& bar;
    QList<std::function<bool()>> work;
};
