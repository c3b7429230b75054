// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class QAbstractButton;

// What the bar's three modal pickers share: a captioned window with a close
// box and no other title bar button, only hidden between showings so it keeps
// its contents. Opened with open(), it runs no event loop of its own and
// answers through accepted() or rejected(); "Cancel", Esc and the close box
// all cancel. Each picker offers its choice through an accessor.
class PickerDialog : public QDialog {
    Q_OBJECT

public:
    // Opens the picker, modal to its window, and calls answered once with
    // whether the user confirmed this showing.
    void ask(const QObject* context, std::function<void(bool confirmed)> answered);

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
