// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/dialog_driver.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVariant>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Drives dialogs for the tests without blocking them. closedBy() shows a dialog, runs the test's
// action and notes the answer in a property on the dialog, which isConfirmed() reads afterwards;
// staysOpenAfter() is built on the same showing. whenDialogShows() waits by timer instead, so it
// needs a running event loop.
constexpr int PollMs = 10;
// Set on a dialog by ClosedBy: whether its last showing answered through
// accepted().
constexpr char AcceptedProperty[] = "acceptedByLastShowing";

} // namespace

bool closedBy(QDialog& dialog, const std::function<void()>& act)
{
    // Clears the answer of an earlier showing.
    dialog.setProperty(AcceptedProperty, false);
    const QMetaObject::Connection answer =
        QObject::connect(&dialog, &QDialog::accepted, &dialog,
                         [&dialog] { dialog.setProperty(AcceptedProperty, true); });
    dialog.open();
    act();
    // Read before reject(), which hides the dialog in any case.
    const bool closedByAct = !dialog.isVisible();
    if (!closedByAct)
        dialog.reject();
    QObject::disconnect(answer);
    return closedByAct;
}

void whenDialogShows(QWidget& owner, const QString& dialogName,
                     std::function<void(QDialog&)> action)
{
    // As a child of owner the timer dies with it, so the captured reference cannot outlive its
    // object.
    auto* poll = new QTimer(&owner);
    poll->setInterval(PollMs);
    QObject::connect(poll, &QTimer::timeout, &owner,
                     [&owner, dialogName, action = std::move(action), poll] {
                         auto* dialog = owner.findChild<QDialog*>(dialogName);
                         if (!dialog || !dialog->isVisible())
                             return;
                         // Stopped before the action, which may run an event loop in which the
                         // timer would fire again; deleted later, because this code still runs
                         // from its signal.
                         poll->stop();
                         poll->deleteLater();
                         action(*dialog);
                     });
    poll->start();
}

void press(const QDialog& dialog, const QString& button)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

void clickEntry(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    // No match or several end the helper here without a click.
    QCOMPARE(found.size(), 1);
    list->scrollToItem(found.first());
    // Item views take their clicks on the viewport, and visualItemRect() uses its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
}

bool staysOpenAfter(QDialog& dialog, const QString& button)
{
    bool stayedOpen = false;
    closedBy(dialog, [&] {
        press(dialog, button);
        stayedOpen = dialog.isVisible();
        press(dialog, u"cdmCancel"_s);
    });
    return stayedOpen;
}

bool isConfirmed(const QDialog& dialog)
{
    return dialog.property(AcceptedProperty).toBool();
}
