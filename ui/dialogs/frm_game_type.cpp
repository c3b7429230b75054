/*
 * Shows a fixed-size topmost list of game types and leaves the answer in DialogResult before
 * closing. OK turns the selected row into a code through GameTypeCodes, so the list and that table
 * must agree on the order; without a selection it does nothing. Cancelling stores DialogCancelled
 * instead.
 */
#include "frm_game_type.h"

#include "globals.h"
#include "twips.h"
#include "ui_frm_game_type.h"
#include "window_routines.h"

frmGameType::frmGameType(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmGameType>())
{
    ui->setupUi(this);
    // A tool window stays out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Twips(3525), Twips(990));
    SetTopmost(this);

    connect(ui->cmdOk, &QPushButton::clicked, this, &frmGameType::confirmSelection);
    connect(ui->cdmCancel, &QPushButton::clicked, this, &frmGameType::cancel);
}

frmGameType::~frmGameType() = default;

void frmGameType::SelectEntry(int index)
{
    if (index < 0 || index >= ui->lstGameType->count())
        return;
    ui->lstGameType->setCurrentRow(index);
}

void frmGameType::reject()
{
    ui->cdmCancel->click();
}

void frmGameType::confirmSelection()
{
    const QList<QListWidgetItem*> selected = ui->lstGameType->selectedItems();
    if (selected.isEmpty())
        return;
    DialogResult = GameTypeCodes.value(ui->lstGameType->row(selected.first()));
    accept();
}

void frmGameType::cancel()
{
    DialogResult = DialogCancelled.toString();
    // Calls the base class directly: the override clicks the Cancel button, which would lead back
    // here.
    QDialog::reject();
}
