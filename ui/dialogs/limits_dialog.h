// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/limit_variable.h"
#include "ui/dialogs/picker_dialog.h"

#include <QList>
#include <QStringView>

#include <memory>
#include <span>

class QLineEdit;
namespace Ui {
class LimitsDialog;
}

// Shows the server's time limits, score limits and grace periods for editing
// as small whole numbers. The caller fills and reads the fields; the answer
// tells whether the user confirmed. It is only hidden, so the values stay
// between showings.
class LimitsDialog : public PickerDialog {
    Q_OBJECT

public:
    // With the first game's limits.
    explicit LimitsDialog(QWidget* parent = nullptr);
    ~LimitsDialog() override;

    // The limits of the server's game: the form's own fields when it has one
    // for each, otherwise one labelled field per limit. Fields kept from the
    // same limits keep their text.
    void showLimits(std::span<const LimitVariable> limits);

    // The field of a variable of the limits shown (scr_dm_timelimit, ...);
    // another variable reads as empty and writes nowhere.
    QString limitText(QStringView variable) const;
    // Shows text as given: the length limits hold for typing only.
    void setLimitText(QStringView variable, const QString& text);

private:
    struct Field {
        QStringView variable;
        QLineEdit* edit;
    };

    void showFormFields();
    void showBuiltFields(std::span<const LimitVariable> limits);
    QLineEdit* fieldOf(QStringView variable) const;

    std::unique_ptr<Ui::LimitsDialog> ui;
    std::span<const LimitVariable> shownLimits;
    QList<Field> fields;
};
