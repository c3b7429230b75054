// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// Tells in a control's tooltip how far the work it started has come
// ("Reading 3 of 12…"), below what the control does, so that a long wait on
// a guarded server is never silent. end() brings the control's own tooltip
// back.
class ProgressTip {
public:
    explicit ProgressTip(QWidget& control);

    // The line below the control's own tooltip, shown at once if the
    // tooltip is on screen.
    void show(const QString& progress);
    // "Reading 3 of 12…"
    void showStep(QStringView verb, qsizetype step, qsizetype steps);
    void end();

private:
    QPointer<QWidget> control;
    QString ownTip;
};
