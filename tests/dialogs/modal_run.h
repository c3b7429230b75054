#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

// Shows dialog modally and runs act once the dialog's own event loop runs.
// Returns whether act closed it; a dialog left open is put away after a few
// seconds so that a failing test cannot hang.
inline bool ClosedBy(QDialog& dialog, const std::function<void()>& act)
{
    bool closedByAct = true;
    QTimer::singleShot(0, &dialog, act);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &dialog, [&] {
        closedByAct = false;
        dialog.done(QDialog::Rejected);
    });
    guard.start(5000);
    dialog.exec();
    return closedByAct;
}
