#pragma once

#include "ui/dialogs/picker_dialog.h"

#include <array>
#include <memory>

class QLineEdit;
namespace Ui {
class LimitsDialog;
}

// Shows the server's time limits, score limits and grace periods for editing
// as small whole numbers. The caller fills and reads the fields; exec() tells
// whether the user confirmed. It is only hidden, so the values stay between
// showings.
class LimitsDialog : public PickerDialog {
    Q_OBJECT

public:
    explicit LimitsDialog(QWidget* parent = nullptr);
    ~LimitsDialog() override;

    // Fields by object name (txtDm, TxtRet, txtGSd, ...); an unknown name
    // reads as empty and writes nowhere.
    QString fieldText(QStringView fieldName) const;
    // Shows text as given: the length limits hold for typing only.
    void setFieldText(QStringView fieldName, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LimitField {
        QLineEdit* edit;
        int typingLimit;
    };

    const LimitField* findField(const QObject* object) const;
    const LimitField* findField(QStringView fieldName) const;

    std::unique_ptr<Ui::LimitsDialog> ui;
    std::array<LimitField, 12> fields;
};
