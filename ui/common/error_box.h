// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The program's only message box: a channel that could not be opened. Tests
// switch it to counting so that no box stands in their way.
namespace ErrorBox {

// The text stays "Errore"; reason, one line below it, says why.
void showOpenFailure(QWidget* parent, const QString& reason);

// While counting, ShowOpenFailure() only counts and keeps the reason.
void setCountingOnly(bool countingOnly);
int shownCount();
QString lastReason();
void resetCount();

} // namespace ErrorBox
