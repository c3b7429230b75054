// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/limit_variable.h"
#include "ui/dialogs/picker_dialog.h"

#include <QStringView>

#include <array>
#include <memory>

class LimitFieldGuard;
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
    explicit LimitsDialog(QWidget* parent = nullptr);
    ~LimitsDialog() override;

    // The field of a variable of LimitVariables (scr_dm_timelimit, ...); an
    // unknown variable reads as empty and writes nowhere.
    QString limitText(QStringView variable) const;
    // Shows text as given: the length limits hold for typing only.
    void setLimitText(QStringView variable, const QString& text);

private:
    void guardFields();
    // The index into LimitVariables of a variable, or -1.
    static qsizetype limitOf(QStringView variable);

    std::unique_ptr<Ui::LimitsDialog> ui;
    std::array<QLineEdit*, LimitVariables.size()> fields{};
    // Each owned by its field.
    std::array<LimitFieldGuard*, LimitVariables.size()> guards{};
};
