// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/limits_dialog.h"

#include "link/profile_text.h"
#include "ui/common/twips.h"
#include "ui/dialogs/limit_field_guard.h"
#include "ui_limits_dialog.h"

#include <QFormLayout>
#include <QLabel>

#include <algorithm>
#include <utility>

namespace {

// The form's field for each entry of LimitVariables, in the same order: a
// field renamed in the form no longer builds.
constexpr std::array<QLineEdit * Ui::LimitsDialog::*, LimitVariables.size()> LimitFields = {
    &Ui::LimitsDialog::txtDm,   &Ui::LimitsDialog::txtTdm,  &Ui::LimitsDialog::TxtRet,
    &Ui::LimitsDialog::TxtBeh,  &Ui::LimitsDialog::txtSd,   &Ui::LimitsDialog::txtSdm,
    &Ui::LimitsDialog::txtStdm, &Ui::LimitsDialog::txtSret, &Ui::LimitsDialog::txtSbeh,
    &Ui::LimitsDialog::txtSSd,  &Ui::LimitsDialog::txtGret, &Ui::LimitsDialog::txtGSd,
};

// As wide as the form's grace fields, which take four digits.
constexpr int BuiltFieldWidth = 50;

bool hasFormField(const LimitVariable& limit)
{
    return std::ranges::find(LimitVariables, limit.variable, &LimitVariable::variable) !=
           LimitVariables.end();
}

// "fraglimit" is shown in txtFraglimit, as the form names its fields.
QString objectNameOf(QStringView prefix, QStringView variable)
{
    return prefix + variable.left(1).toString().toUpper() + variable.mid(1);
}

} // namespace

LimitsDialog::LimitsDialog(QWidget* parent)
    : PickerDialog(Qt::Dialog, parent)
    , ui(std::make_unique<Ui::LimitsDialog>())
{
    ui->setupUi(this);
    setFixedSize(twips(6495), twips(2040));
    for (std::size_t limit = 0; limit < LimitVariables.size(); ++limit)
        new LimitFieldGuard(ui.get()->*LimitFields[limit], LimitVariables[limit].fieldLength);
    showLimits(LimitVariables);

    setConfirmButton(ui->cmdOk);
    setCancelButton(ui->cdmCancel);
}

LimitsDialog::~LimitsDialog() = default;

void LimitsDialog::showLimits(std::span<const LimitVariable> limits)
{
    if (std::ranges::equal(limits, shownLimits, {}, &LimitVariable::variable,
                           &LimitVariable::variable) &&
        !fields.isEmpty())
        return;
    shownLimits = limits;
    if (std::ranges::all_of(limits, hasFormField))
        showFormFields();
    else
        showBuiltFields(limits);
}

void LimitsDialog::showFormFields()
{
    fields.clear();
    for (std::size_t limit = 0; limit < LimitVariables.size(); ++limit)
        fields.append({LimitVariables[limit].variable, ui.get()->*LimitFields[limit]});
    for (QGroupBox* frame : {ui->fraTime, ui->fraScore, ui->fraGrace})
        frame->show();
    ui->fraLimits->hide();
}

void LimitsDialog::showBuiltFields(std::span<const LimitVariable> limits)
{
    fields.clear();
    while (ui->layLimits->rowCount() > 0)
        ui->layLimits->removeRow(0);
    for (const LimitVariable& limit : limits) {
        const QString caption =
            limit.caption ? profileText(limit.caption) : limit.variable.toString();
        auto* label = new QLabel(caption, ui->fraLimits);
        label->setObjectName(objectNameOf(u"lbl", limit.variable));
        label->setTextFormat(Qt::PlainText);
        auto* edit = new QLineEdit(ui->fraLimits);
        edit->setObjectName(objectNameOf(u"txt", limit.variable));
        edit->setToolTip(tr("%1, the server's %2").arg(caption, limit.variable));
        edit->setFixedWidth(BuiltFieldWidth);
        new LimitFieldGuard(edit, limit.fieldLength);
        ui->layLimits->addRow(label, edit);
        fields.append({limit.variable, edit});
    }
    // Tab goes through the fields first, as in the form.
    QWidget* previous = nullptr;
    for (const Field& field : std::as_const(fields)) {
        if (previous)
            setTabOrder(previous, field.edit);
        previous = field.edit;
    }
    if (previous)
        setTabOrder(previous, ui->cmdOk);
    setTabOrder(ui->cmdOk, ui->cdmCancel);
    for (QGroupBox* frame : {ui->fraTime, ui->fraScore, ui->fraGrace})
        frame->hide();
    ui->fraLimits->show();
}

QLineEdit* LimitsDialog::fieldOf(QStringView variable) const
{
    const auto found = std::ranges::find(fields, variable, &Field::variable);
    return found == fields.end() ? nullptr : found->edit;
}

QString LimitsDialog::limitText(QStringView variable) const
{
    const QLineEdit* field = fieldOf(variable);
    return field ? field->text() : QString();
}

void LimitsDialog::setLimitText(QStringView variable, const QString& text)
{
    if (QLineEdit* field = fieldOf(variable))
        field->setText(text);
}
