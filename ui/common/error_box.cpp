// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/error_box.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

bool countingOnly = false;
int shown = 0;
QString lastShownReason;

} // namespace

void ErrorBox::showOpenFailure(QWidget* parent, const QString& reason)
{
    ++shown;
    lastShownReason = reason;
    if (countingOnly)
        return;
    // Without a loop of its own: the program goes on while the box is up.
    auto* box =
        new QMessageBox(QMessageBox::Critical, u" Errore"_s, u"Errore"_s, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(reason);
    box->open();
}

void ErrorBox::setCountingOnly(bool on)
{
    countingOnly = on;
}

int ErrorBox::shownCount()
{
    return shown;
}

QString ErrorBox::lastReason()
{
    return lastShownReason;
}

void ErrorBox::resetCount()
{
    shown = 0;
    lastShownReason.clear();
}
