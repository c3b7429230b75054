// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/dialog_driver.h"
#include "tests/support/warning_free_test.h"
#include "ui/dialogs/game_type_dialog.h"
#include "ui/dialogs/limits_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTestEventList>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Opens dialog, gives the key to the control named focusName and returns how
// the dialog answered, or -1 when it stayed open.
int endedBy(QDialog& dialog, const QString& focusName, Qt::Key key)
{
    const bool closed = closedBy(dialog, [&] {
        QWidget* control = dialog.findChild<QWidget*>(focusName);
        control->setFocus();
        QTest::keyClick(control, key);
    });
    if (!closed)
        return -1;
    return isConfirmed(dialog) ? QDialog::Accepted : QDialog::Rejected;
}

} // namespace

class TestDialogKeys : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void enterConfirmsEscCancels_data()
    {
        QTest::addColumn<bool>("gameType");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("ended");
        QTest::addRow("game type, Enter in the list")
            << true << u"lstGameType"_s << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::addRow("game type, keypad Enter in the list")
            << true << u"lstGameType"_s << int(Qt::Key_Enter) << int(QDialog::Accepted);
        QTest::addRow("game type, Esc")
            << true << u"lstGameType"_s << int(Qt::Key_Escape) << int(QDialog::Rejected);
        QTest::addRow("limits, Enter in a field")
            << false << u"txtGSd"_s << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::addRow("limits, Esc in a field")
            << false << u"txtDm"_s << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }

    void enterConfirmsEscCancels()
    {
        QFETCH(bool, gameType);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, ended);
        std::unique_ptr<QDialog> dialog;
        if (gameType) {
            auto* types = new GameTypeDialog;
            types->selectCode(u"bel");
            dialog.reset(types);
        } else {
            dialog = std::make_unique<LimitsDialog>();
        }

        QCOMPARE(endedBy(*dialog, focus, Qt::Key(key)), ended);
        if (gameType && ended == QDialog::Accepted)
            QCOMPARE(static_cast<GameTypeDialog&>(*dialog).chosenCode(), u"bel"_s);
    }

    void pasteKeepsDigitsThatFit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addRow("digits") << u"txtDm"_s << u""_s << u"25"_s << u"25"_s;
        QTest::addRow("too many for a time field") << u"txtSdm"_s << u""_s << u"1234"_s << u"12"_s;
        QTest::addRow("room left for one") << u"txtTdm"_s << u"3"_s << u"45"_s << u"34"_s;
        QTest::addRow("a full field") << u"TxtRet"_s << u"30"_s << u"5"_s << u"30"_s;
        QTest::addRow("letters and signs around digits")
            << u"txtSret"_s << u""_s << u" -1.5x"_s << u"15"_s;
        QTest::addRow("no digits at all") << u"TxtBeh"_s << u"7"_s << u"abc"_s << u"7"_s;
        QTest::addRow("a line break") << u"txtGret"_s << u""_s << u"15\n20"_s << u"1520"_s;
        QTest::addRow("too many for a grace field")
            << u"txtGSd"_s << u""_s << u"123456"_s << u"1234"_s;
    }

    void pasteKeepsDigitsThatFit()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        LimitsDialog dialog;
        auto* edit = dialog.findChild<QLineEdit*>(field);
        edit->setText(before);
        QGuiApplication::clipboard()->setText(pasted);

        QTest::keySequence(edit, QKeySequence::Paste);

        QCOMPARE(edit->text(), after);
    }

    void editingKeysWork_data()
    {
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("clipboard");
        QTestEventList copy;
        copy.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        copy.addKeyClick(Qt::Key_C, Qt::ControlModifier);
        QTest::addRow("select all, copy") << copy << u"42"_s << u"42"_s;
        QTestEventList cut;
        cut.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        cut.addKeyClick(Qt::Key_X, Qt::ControlModifier);
        QTest::addRow("select all, cut") << cut << u""_s << u"42"_s;
        QTestEventList replace;
        replace.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        replace.addKeyClick(Qt::Key_V, Qt::ControlModifier);
        QTest::addRow("select all, paste over it") << replace << u"9"_s << u"9"_s;
        QTestEventList home;
        home.addKeyClick(Qt::Key_Home);
        home.addKeyClick(Qt::Key_Delete);
        home.addKeyClick(Qt::Key_End);
        home.addKeyClick(Qt::Key_1);
        QTest::addRow("Home, Delete, End, a digit") << home << u"21"_s << u"9"_s;
        QTestEventList arrows;
        arrows.addKeyClick(Qt::Key_Left);
        arrows.addKeyClick(Qt::Key_Backspace);
        arrows.addKeyClick(Qt::Key_Right);
        QTest::addRow("Left, Backspace, Right") << arrows << u"2"_s << u"9"_s;
    }

    void editingKeysWork()
    {
        QFETCH(QTestEventList, keys);
        QFETCH(QString, after);
        QFETCH(QString, clipboard);
        LimitsDialog dialog;
        auto* edit = dialog.findChild<QLineEdit*>(u"txtDm"_s);
        edit->setText(u"42"_s);
        QGuiApplication::clipboard()->setText(u"9"_s);

        keys.simulate(edit);

        QCOMPARE(edit->text(), after);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }

    void contextMenuPasteKeepsDigitsThatFit()
    {
        LimitsDialog dialog;
        auto* edit = dialog.findChild<QLineEdit*>(u"txtDm"_s);
        QGuiApplication::clipboard()->setText(u"x1 2 3"_s);

        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                edit->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(edit, &event);
        // The menu pops up without a loop of its own.
        const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            if (action->text().startsWith(u"&Paste"_s))
                action->trigger();
        }
        menu->close();

        QCOMPARE(edit->text(), u"12"_s);
        // Closed, it goes.
        QTRY_VERIFY(menu.isNull());
    }
};

QTEST_MAIN(TestDialogKeys)
#include "tst_dialog_keys.moc"
