// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/game_profile.h"
#include "ui/dialogs/picker_dialog.h"

#include <QString>

#include <memory>
#include <span>

namespace Ui {
class GameTypeDialog;
}

// Picks one of the server's game types. Its buttons only hide it, so the
// selection is still there at the next showing.
class GameTypeDialog : public PickerDialog {
    Q_OBJECT

public:
    explicit GameTypeDialog(QWidget* parent = nullptr);
    ~GameTypeDialog() override;

    // The game's types, listed in this order; the first game's until set.
    void setGameTypes(std::span<const GameType> types);

    // Marks the type with code (in any case) as the server's current type.
    void selectCode(QStringView code);

    // The short code of the type confirmed last.
    QString chosenCode() const { return chosen; }

private:
    bool takeSelection();

    std::unique_ptr<Ui::GameTypeDialog> ui;
    std::span<const GameType> gameTypes;
    QString chosen;
};
