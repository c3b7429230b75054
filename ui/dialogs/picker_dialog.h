// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class QAbstractButton;

// What the bar's three modal pickers share: a captioned window with a close
// box and no other title bar button, only hidden between showings so it keeps
// its contents. exec() tells whether the user confirmed; "Cancel", Esc and the
// close box all cancel. Each picker offers its choice through an accessor.
class PickerDialog : public QDialog {
    Q_OBJECT

protected:
    // kind: Qt::Tool keeps the window out of the task bar, Qt::Dialog not.
    PickerDialog(Qt::WindowType kind, QWidget* parent);

    // The button confirms: takeChoice keeps the user's choice and returns
    // true, or returns false when there is nothing to choose and the picker
    // stays open. Without takeChoice the button always confirms.
    void setConfirmButton(QAbstractButton* button, std::function<bool()> takeChoice = {});
    // The form's cancel button rejects.
    void setCancelButton(QAbstractButton* cancel);
};
