// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The program's only message box: a channel that could not be opened. Tests
// switch it to counting so that no box stands in their way.
namespace ErrorBox {

// The text stays "Errore"; reason, one line below it, says why.
void ShowOpenFailure(QWidget* parent, const QString& reason);

// While counting, ShowOpenFailure() only counts and keeps the reason.
void SetCountingOnly(bool countingOnly);
int ShownCount();
QString LastReason();
void ResetCount();

} // namespace ErrorBox
