// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QDialog;
class QListWidget;
class QWidget;

// Opens dialog as the program does, with open() and no loop of its own, and
// runs act. Returns whether act closed it; a dialog left open is put away.
bool closedBy(QDialog& dialog, const std::function<void()>& act);

// Acts on the named dialog of owner once it is shown.
void whenDialogShows(QWidget& owner, const QString& dialogName,
                     std::function<void(QDialog&)> action);

// Clicks the named button of dialog.
void press(const QDialog& dialog, const QString& button);

// Clicks the entry showing text, as the user would after scrolling to it.
void clickEntry(QListWidget* list, const QString& text);

// Presses button during a showing and tells whether the dialog stayed open;
// leaves through "Cancel" afterwards.
bool staysOpenAfter(QDialog& dialog, const QString& button);

// Whether the last showing through ClosedBy answered through accepted().
bool isConfirmed(const QDialog& dialog);
