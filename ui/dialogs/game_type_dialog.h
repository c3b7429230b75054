// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/picker_dialog.h"

#include <QString>

#include <memory>

namespace Ui {
class GameTypeDialog;
}

// Picks one of the server's six game types. Its buttons only hide it, so the
// selection is still there at the next showing.
class GameTypeDialog : public PickerDialog {
    Q_OBJECT

public:
    explicit GameTypeDialog(QWidget* parent = nullptr);
    ~GameTypeDialog() override;

    // Marks list entry index (0 to 5) as the server's current type.
    void selectEntry(int index);

    // The short code of the type confirmed last.
    QString chosenCode() const { return chosen; }

private:
    bool takeSelection();

    std::unique_ptr<Ui::GameTypeDialog> ui;
    QString chosen;
};
