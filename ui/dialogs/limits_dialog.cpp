#include "ui/dialogs/limits_dialog.h"

#include "ui/common/twips.h"
#include "ui_limits_dialog.h"

#include <QKeyEvent>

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

// Keys that act on the window rather than type into a field.
bool isWindowKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape ||
           key == Qt::Key_Delete;
}

// Only digits and Backspace reach a field; limits are typed as whole numbers.
bool isDiscarded(const QKeyEvent& key, const QLineEdit& edit, int typingLimit)
{
    const QString typed = key.text();
    if (typed.isEmpty() || isWindowKey(key.key()))
        return false;
    const QChar character = typed.front();
    if (character == u'\b')
        return false;
    if (character < u'0' || character > u'9')
        return true;
    const qsizetype keptLength = edit.text().size() - edit.selectedText().size();
    return keptLength >= typingLimit;
}

} // namespace

LimitsDialog::LimitsDialog(QWidget* parent)
    : PickerDialog(Qt::Dialog, parent)
    , ui(std::make_unique<Ui::LimitsDialog>())
{
    ui->setupUi(this);
    setFixedSize(Twips(6495), Twips(2040));
    filterTyping();

    connect(ui->cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    setCancelButton(ui->cdmCancel);
}

LimitsDialog::~LimitsDialog() = default;

void LimitsDialog::filterTyping()
{
    std::ranges::transform(LimitFields, fields.begin(),
                           [this](auto field) { return ui.get()->*field; });
    for (QLineEdit* field : fields)
        field->installEventFilter(this);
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

bool LimitsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const qsizetype limit = limitOf(watched);
    return limit >= 0 && isDiscarded(*static_cast<QKeyEvent*>(event), *fields[limit],
                                     LimitVariables[limit].fieldLength);
}

qsizetype LimitsDialog::limitOf(const QObject* field) const
{
    const auto found = std::ranges::find(fields, field);
    return found == fields.end() ? -1 : found - fields.begin();
}

qsizetype LimitsDialog::limitOf(QStringView variable)
{
    const auto found = std::ranges::find(LimitVariables, variable, &LimitVariable::variable);
    return found == LimitVariables.end() ? -1 : found - LimitVariables.begin();
}
