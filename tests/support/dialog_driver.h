// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QDialog;
class QListWidget;
class QWidget;

// Shows dialog modally and runs act once the dialog's own event loop runs.
// Returns whether act closed it; a dialog left open is put away after a few
// seconds so that a failing test cannot hang.
bool ClosedBy(QDialog& dialog, const std::function<void()>& act);

// Acts on the named dialog of owner once a modal loop of owner's shows it.
void WhenDialogShows(QWidget& owner, const QString& dialogName,
                     std::function<void(QDialog&)> action);

// Clicks the named button of dialog.
void Press(const QDialog& dialog, const QString& button);

// Clicks the entry showing text, as the user would after scrolling to it.
void ClickEntry(QListWidget* list, const QString& text);

// Presses button during a modal showing and tells whether the dialog stayed
// open; leaves through "Cancel" afterwards.
bool StaysOpenAfter(QDialog& dialog, const QString& button);

// Whether the last showing of dialog ended by confirming.
bool Confirmed(const QDialog& dialog);
