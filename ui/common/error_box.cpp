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
    // Without a loop of its own: the program goes on while the box is up.
    auto* box =
        new QMessageBox(QMessageBox::Critical, u" Errore"_s, u"Errore"_s, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(reason);
    box->open();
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
