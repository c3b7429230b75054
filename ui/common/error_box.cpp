#include "error_box.h"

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

void ErrorBox::setCountingOnly(bool on)
{
    countingOnly = on;
}

int ErrorBox::shownCount()
{
    return shown;
}

void ErrorBox::resetCount()
{
    shown = 0;
}
