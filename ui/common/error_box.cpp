#include "ui/common/error_box.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

bool countingOnly = false;
int shown = 0;

} // namespace

void ErrorBox::ShowOpenFailure(QWidget* parent)
{
    ++shown;
    if (countingOnly)
        return;
    QMessageBox::critical(parent, u" Errore"_s, u"Errore"_s, QMessageBox::Ok);
}

void ErrorBox::SetCountingOnly(bool on)
{
    countingOnly = on;
}

int ErrorBox::ShownCount()
{
    return shown;
}

void ErrorBox::ResetCount()
{
    shown = 0;
}
