#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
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

inline void Press(const QDialog& dialog, const QString& button)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

// Clicks the entry showing text, as the user would after scrolling to it.
inline void ClickEntry(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
}

// Presses button during a modal showing and tells whether the dialog stayed
// open; leaves through "Cancel" afterwards.
inline bool StaysOpenAfter(QDialog& dialog, const QString& button)
{
    using namespace Qt::StringLiterals;
    bool stayedOpen = false;
    ClosedBy(dialog, [&] {
        Press(dialog, button);
        stayedOpen = dialog.isVisible();
        Press(dialog, u"cdmCancel"_s);
    });
    return stayedOpen;
}

// Whether the last showing of dialog ended by confirming.
inline bool Confirmed(const QDialog& dialog)
{
    return dialog.result() == QDialog::Accepted;
}
