// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/game_type_dialog.h"

#include "link/game_type.h"
#include "ui/common/fonts.h"
#include "ui/common/twips.h"
#include "ui/common/window_routines.h"
#include "ui_game_type_dialog.h"

GameTypeDialog::GameTypeDialog(QWidget* parent)
    : PickerDialog(Qt::Tool, parent)
    , ui(std::make_unique<Ui::GameTypeDialog>())
{
    ui->setupUi(this);
    for (const GameType& type : GameTypes)
        ui->lstGameType->addItem(type.name.toString());
    setFixedSize(twips(3525), twips(990));
    // Small enough for all six types to show without scrolling.
    ui->lstGameType->setFont(smallFont());
    setTopmost(this);

    setConfirmButton(ui->cmdOk, [this] { return takeSelection(); });
    setCancelButton(ui->cdmCancel);
}

GameTypeDialog::~GameTypeDialog() = default;

void GameTypeDialog::selectEntry(int index)
{
    if (index < 0 || index >= ui->lstGameType->count())
        return;
    ui->lstGameType->setCurrentRow(index);
}

bool GameTypeDialog::takeSelection()
{
    const QList<QListWidgetItem*> selected = ui->lstGameType->selectedItems();
    if (selected.isEmpty())
        return false;
    const int row = ui->lstGameType->row(selected.first());
    chosen = GameTypes.at(static_cast<std::size_t>(row)).code.toString();
    return true;
}
