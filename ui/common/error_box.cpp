// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/error_box.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

bool countingOnly = false;
int shown = 0;
QString lastReason;

} // namespace

void ErrorBox::ShowOpenFailure(QWidget* parent, const QString& reason)
{
    ++shown;
    lastReason = reason;
    if (countingOnly)
        return;
    QMessageBox box(QMessageBox::Critical, u" Errore"_s, u"Errore"_s, QMessageBox::Ok, parent);
    box.setInformativeText(reason);
    box.exec();
}

void ErrorBox::SetCountingOnly(bool on)
{
    countingOnly = on;
}

int ErrorBox::ShownCount()
{
    return shown;
}

QString ErrorBox::LastReason()
{
    return lastReason;
}

void ErrorBox::ResetCount()
{
    shown = 0;
    lastReason.clear();
}
