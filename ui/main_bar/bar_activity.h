// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Tells the bar's idle count that the bar is being used: a click, a key press
// or a wheel turn on one of its controls restarts the count, and while one of
// its drop-down lists is open or one of its dialogs is shown the bar counts as
// in use. The mouse merely resting over a control is no use.
class BarActivity : public QObject {
    Q_OBJECT

public:
    // Watches the controls bar has now; bar becomes the parent.
    explicit BarActivity(QWidget& bar);

    bool inUse() const;

Q_SIGNALS:
    void used();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ownedByBar(const QObject* object) const;

    QWidget& bar;
};
