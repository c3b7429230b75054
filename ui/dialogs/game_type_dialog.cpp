// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/game_type_dialog.h"

#include "link/profile_text.h"
#include "ui/common/fonts.h"
#include "ui/common/twips.h"
#include "ui/common/window_routines.h"
#include "ui_game_type_dialog.h"

#include <algorithm>

GameTypeDialog::GameTypeDialog(QWidget* parent)
    : PickerDialog(Qt::Tool, parent)
    , ui(std::make_unique<Ui::GameTypeDialog>())
{
    ui->setupUi(this);
    setGameTypes(firstGameProfile().gameTypes);
    setFixedSize(twips(3525), twips(990));
    // Small enough for all six types to show without scrolling.
    ui->lstGameType->setFont(smallFont());
    setTopmost(this);

    setConfirmButton(ui->cmdOk, [this] { return takeSelection(); });
    setCancelButton(ui->cdmCancel);
}

// Defined here, where the generated Ui class is complete, as unique_ptr needs that to delete it.
GameTypeDialog::~GameTypeDialog() = default;

void GameTypeDialog::setGameTypes(std::span<const GameType> types)
{
    // The same game keeps its list and its selection.
    if (types.data() == gameTypes.data())
        return;
    gameTypes = types;
    ui->lstGameType->clear();
    for (const GameType& type : types)
        ui->lstGameType->addItem(profileText(type.name));
}

void GameTypeDialog::selectCode(QStringView code)
{
    const auto found = std::ranges::find_if(gameTypes, [code](const GameType& type) {
        return type.code.compare(code, Qt::CaseInsensitive) == 0;
    });
    // None selected for a code of no type: never a row of another server.
    ui->lstGameType->setCurrentRow(
        found == gameTypes.end() ? -1 : static_cast<int>(found - gameTypes.begin()));
}

bool GameTypeDialog::takeSelection()
{
    const QList<QListWidgetItem*> selected = ui->lstGameType->selectedItems();
    if (selected.isEmpty())
        return false;
    const int row = ui->lstGameType->row(selected.first());
    // A copy of the text, which stays valid when another game's types are set.
    chosen = gameTypes[static_cast<std::size_t>(row)].code.toString();
    return true;
}
