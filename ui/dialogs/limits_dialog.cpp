#include "ui/dialogs/limits_dialog.h"

#include "ui/common/twips.h"
#include "ui_limits_dialog.h"

#include <QKeyEvent>

namespace {

constexpr int TimeOrScoreDigits = 2;
constexpr int GraceDigits = 4;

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

    fields = {{{ui->txtDm, TimeOrScoreDigits},
               {ui->txtTdm, TimeOrScoreDigits},
               {ui->TxtRet, TimeOrScoreDigits},
               {ui->TxtBeh, TimeOrScoreDigits},
               {ui->txtSd, TimeOrScoreDigits},
               {ui->txtSdm, TimeOrScoreDigits},
               {ui->txtStdm, TimeOrScoreDigits},
               {ui->txtSret, TimeOrScoreDigits},
               {ui->txtSbeh, TimeOrScoreDigits},
               {ui->txtSSd, TimeOrScoreDigits},
               {ui->txtGret, GraceDigits},
               {ui->txtGSd, GraceDigits}}};
    for (const LimitField& field : fields)
        field.edit->installEventFilter(this);

    connect(ui->cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    setCancelButton(ui->cdmCancel);
}

LimitsDialog::~LimitsDialog() = default;

QString LimitsDialog::fieldText(QStringView fieldName) const
{
    const LimitField* field = findField(fieldName);
    return field ? field->edit->text() : QString();
}

void LimitsDialog::setFieldText(QStringView fieldName, const QString& text)
{
    if (const LimitField* field = findField(fieldName))
        field->edit->setText(text);
}

bool LimitsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const LimitField* field = findField(watched);
    return field && isDiscarded(*static_cast<QKeyEvent*>(event), *field->edit, field->typingLimit);
}

const LimitsDialog::LimitField* LimitsDialog::findField(const QObject* object) const
{
    for (const LimitField& field : fields) {
        if (field.edit == object)
            return &field;
    }
    return nullptr;
}

const LimitsDialog::LimitField* LimitsDialog::findField(QStringView fieldName) const
{
    for (const LimitField& field : fields) {
        if (field.edit->objectName() == fieldName)
            return &field;
    }
    return nullptr;
}
