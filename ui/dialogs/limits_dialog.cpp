// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/limits_dialog.h"

#include "ui/common/twips.h"
#include "ui/dialogs/limit_field_guard.h"
#include "ui_limits_dialog.h"

#include <algorithm>

namespace {

// The form's field for each entry of LimitVariables, in the same order: a
// field renamed in the form no longer builds.
constexpr std::array<QLineEdit * Ui::LimitsDialog::*, LimitVariables.size()> LimitFields = {
    &Ui::LimitsDialog::txtDm,   &Ui::LimitsDialog::txtTdm,  &Ui::LimitsDialog::TxtRet,
    &Ui::LimitsDialog::TxtBeh,  &Ui::LimitsDialog::txtSd,   &Ui::LimitsDialog::txtSdm,
    &Ui::LimitsDialog::txtStdm, &Ui::LimitsDialog::txtSret, &Ui::LimitsDialog::txtSbeh,
    &Ui::LimitsDialog::txtSSd,  &Ui::LimitsDialog::txtGret, &Ui::LimitsDialog::txtGSd,
};

} // namespace

LimitsDialog::LimitsDialog(QWidget* parent)
    : PickerDialog(Qt::Dialog, parent)
    , ui(std::make_unique<Ui::LimitsDialog>())
{
    ui->setupUi(this);
    setFixedSize(twips(6495), twips(2040));
    guardFields();

    setConfirmButton(ui->cmdOk);
    setCancelButton(ui->cdmCancel);
}

LimitsDialog::~LimitsDialog() = default;

void LimitsDialog::guardFields()
{
    std::ranges::transform(LimitFields, fields.begin(),
                           [this](auto field) { return ui.get()->*field; });
    for (std::size_t limit = 0; limit < LimitVariables.size(); ++limit)
        guards[limit] = new LimitFieldGuard(fields[limit], LimitVariables[limit].fieldLength);
}

QString LimitsDialog::limitText(QStringView variable) const
{
    const qsizetype limit = limitOf(variable);
    return limit < 0 ? QString() : fields[limit]->text();
}

void LimitsDialog::setLimitText(QStringView variable, const QString& text)
{
    if (const qsizetype limit = limitOf(variable); limit >= 0)
        fields[limit]->setText(text);
}

qsizetype LimitsDialog::limitOf(QStringView variable)
{
    const auto found = std::ranges::find(LimitVariables, variable, &LimitVariable::variable);
    return found == LimitVariables.end() ? -1 : found - LimitVariables.begin();
}
