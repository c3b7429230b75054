#include "ui/dialogs/game_type_dialog.h"

#include "app/globals.h"
#include "ui/common/twips.h"
#include "ui/common/window_routines.h"
#include "ui_game_type_dialog.h"

GameTypeDialog::GameTypeDialog(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::GameTypeDialog>())
{
    ui->setupUi(this);
    // A tool window stays out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Twips(3525), Twips(990));
    SetTopmost(this);

    connect(ui->cmdOk, &QPushButton::clicked, this, &GameTypeDialog::confirmSelection);
    connect(ui->cdmCancel, &QPushButton::clicked, this, &GameTypeDialog::cancel);
}

GameTypeDialog::~GameTypeDialog() = default;

void GameTypeDialog::selectEntry(int index)
{
    if (index < 0 || index >= ui->lstGameType->count())
        return;
    ui->lstGameType->setCurrentRow(index);
}

void GameTypeDialog::reject()
{
    ui->cdmCancel->click();
}

void GameTypeDialog::confirmSelection()
{
    const QList<QListWidgetItem*> selected = ui->lstGameType->selectedItems();
    if (selected.isEmpty())
        return;
    DialogResult = GameTypeCodes.value(ui->lstGameType->row(selected.first()));
    accept();
}

void GameTypeDialog::cancel()
{
    DialogResult = DialogCancelled.toString();
    QDialog::reject();
}
