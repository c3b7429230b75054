// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/dialog_driver.h"
#include "tests/support/warning_free_test.h"
#include "ui/dialogs/game_type_dialog.h"

#include <QListWidget>
#include <QTest>

using namespace Qt::StringLiterals;

class TestGameTypeDialog : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void changeWithoutSelectionStaysOpen();
    void chosenTypeAnswersItsCode_data();
    void chosenTypeAnswersItsCode();
    void escapeCancels();
    void selectionSurvivesNextShowing();
    void readBackSelectionWinsAtNextShowing();

private:
    static void clickType(const GameTypeDialog& dialog, const QString& caption);
};

void TestGameTypeDialog::clickType(const GameTypeDialog& dialog, const QString& caption)
{
    clickEntry(dialog.findChild<QListWidget*>(u"lstGameType"_s), caption);
}

void TestGameTypeDialog::changeWithoutSelectionStaysOpen()
{
    GameTypeDialog dialog;
    QVERIFY(staysOpenAfter(dialog, u"cmdOk"_s));
    QVERIFY(!isConfirmed(dialog));
    QCOMPARE(dialog.chosenCode(), QString());
}

void TestGameTypeDialog::chosenTypeAnswersItsCode_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("code");
    QTest::addRow("behind enemy lines") << u"Behind Enemy Lines"_s << u"bel"_s;
    QTest::addRow("headquarters, the last entry") << u"HeadQuarters"_s << u"hq"_s;
    QTest::addRow("death match, the first entry") << u"Death Match"_s << u"dm"_s;
}

void TestGameTypeDialog::chosenTypeAnswersItsCode()
{
    QFETCH(QString, caption);
    QFETCH(QString, code);
    GameTypeDialog dialog;
    QVERIFY(closedBy(dialog, [&] {
        clickType(dialog, caption);
        press(dialog, u"cmdOk"_s);
    }));
    QVERIFY(!dialog.isVisible());
    QVERIFY(isConfirmed(dialog));
    QCOMPARE(dialog.chosenCode(), code);
}

void TestGameTypeDialog::escapeCancels()
{
    GameTypeDialog dialog;
    QVERIFY(closedBy(dialog, [&] {
        clickType(dialog, u"Retrieval"_s);
        QTest::keyClick(dialog.findChild<QListWidget*>(u"lstGameType"_s), Qt::Key_Escape);
    }));
    QVERIFY(!isConfirmed(dialog));
}

void TestGameTypeDialog::selectionSurvivesNextShowing()
{
    GameTypeDialog dialog;
    QVERIFY(closedBy(dialog, [&] {
        clickType(dialog, u"Search & Destroy"_s);
        press(dialog, u"cmdOk"_s);
    }));
    QVERIFY(closedBy(dialog, [&] { press(dialog, u"cmdOk"_s); }));
    QCOMPARE(dialog.chosenCode(), u"sd"_s);
}

void TestGameTypeDialog::readBackSelectionWinsAtNextShowing()
{
    GameTypeDialog dialog;
    dialog.selectCode(u"tdm");
    QVERIFY(closedBy(dialog, [&] { press(dialog, u"cmdOk"_s); }));
    QCOMPARE(dialog.chosenCode(), u"tdm"_s);
    dialog.selectCode(u"hq");
    QVERIFY(closedBy(dialog, [&] { press(dialog, u"cmdOk"_s); }));
    QCOMPARE(dialog.chosenCode(), u"hq"_s);
}

QTEST_MAIN(TestGameTypeDialog)
#include "tst_game_type_dialog.moc"
