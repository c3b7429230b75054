#pragma once

class QWidget;

// The program's only message box: a channel that could not be opened. Tests
// switch it to counting so that no modal box blocks them.
namespace ErrorBox {

void ShowOpenFailure(QWidget* parent);

// While counting, ShowOpenFailure() only counts.
void SetCountingOnly(bool countingOnly);
int ShownCount();
void ResetCount();

} // namespace ErrorBox
