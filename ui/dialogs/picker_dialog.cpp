#include "ui/dialogs/picker_dialog.h"

#include <QAbstractButton>

PickerDialog::PickerDialog(Qt::WindowType kind, QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
}

void PickerDialog::setCancelButton(QAbstractButton* cancel)
{
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}
