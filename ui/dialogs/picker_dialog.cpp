// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/picker_dialog.h"

#include "ui/common/window_routines.h"

#include <QAbstractButton>

#include <utility>

// Gives derived pickers their window frame and their way of answering: the confirm and cancel
// buttons end in accept() or reject(), either of which makes finished() fire and hand the result
// to the function given to ask(). The button connections last as long as the dialog, while ask()
// makes a new one for each showing.
PickerDialog::PickerDialog(Qt::WindowType kind, QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    pressButtonsOnEnter(this);
    placeBesideBar(this);
}

void PickerDialog::ask(const QObject* context, std::function<void(bool confirmed)> answered)
{
    // finished() comes once per showing, after accepted() or rejected().
    connect(
        this, &QDialog::finished, context,
        [answered = std::move(answered)](int result) { answered(result == QDialog::Accepted); },
        Qt::SingleShotConnection);
    open();
}

void PickerDialog::setConfirmButton(QAbstractButton* button, std::function<bool()> takeChoice)
{
    connect(button, &QAbstractButton::clicked, this, [this, takeChoice = std::move(takeChoice)] {
        // An empty takeChoice is tested first, since calling an empty std::function throws.
        if (!takeChoice || takeChoice())
            accept();
    });
}

void PickerDialog::setCancelButton(QAbstractButton* cancel)
{
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}
