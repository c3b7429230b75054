#include "frm_game_type.h"
#include "globals.h"
#include "modal_run.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class TestGameTypeDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void changeWithoutSelectionStaysOpen();
    void chosenTypeAnswersItsCode_data();
    void chosenTypeAnswersItsCode();
    void escapeCancels();
    void selectionSurvivesNextShowing();
    void readBackSelectionWinsAtNextShowing();

private:
    static void clickType(frmGameType& dialog, const QString& caption);
};

void TestGameTypeDialog::init()
{
    GameTypeCodes = StandardGameTypeCodes();
    DialogResult.clear();
}

void TestGameTypeDialog::clickType(frmGameType& dialog, const QString& caption)
{
    auto* list = dialog.findChild<QListWidget*>(u"lstGameType"_s);
    const QList<QListWidgetItem*> found = list->findItems(caption, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
}

void TestGameTypeDialog::changeWithoutSelectionStaysOpen()
{
    frmGameType dialog;
    DialogResult = u"untouched"_s;
    bool openAfterChange = false;
    QString answerAfterChange;
    QVERIFY(ClosedBy(dialog, [&] {
        dialog.findChild<QPushButton*>(u"cmdOk"_s)->click();
        openAfterChange = dialog.isVisible();
        answerAfterChange = DialogResult;
        dialog.findChild<QPushButton*>(u"cdmCancel"_s)->click();
    }));
    QVERIFY(openAfterChange);
    QCOMPARE(answerAfterChange, u"untouched"_s);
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
    frmGameType dialog;
    QVERIFY(ClosedBy(dialog, [&] {
        clickType(dialog, caption);
        dialog.findChild<QPushButton*>(u"cmdOk"_s)->click();
    }));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(DialogResult, code);
}

void TestGameTypeDialog::escapeCancels()
{
    frmGameType dialog;
    QVERIFY(ClosedBy(dialog, [&] {
        clickType(dialog, u"Retrieval"_s);
        QTest::keyClick(dialog.findChild<QListWidget*>(u"lstGameType"_s), Qt::Key_Escape);
    }));
    QCOMPARE(DialogResult, u"CANCEL"_s);
}

void TestGameTypeDialog::selectionSurvivesNextShowing()
{
    frmGameType dialog;
    QVERIFY(ClosedBy(dialog, [&] {
        clickType(dialog, u"Search & Destroy"_s);
        dialog.findChild<QPushButton*>(u"cmdOk"_s)->click();
    }));
    DialogResult.clear();
    QVERIFY(ClosedBy(dialog, [&] { dialog.findChild<QPushButton*>(u"cmdOk"_s)->click(); }));
    QCOMPARE(DialogResult, u"sd"_s);
}

void TestGameTypeDialog::readBackSelectionWinsAtNextShowing()
{
    frmGameType dialog;
    dialog.SelectEntry(1);
    QVERIFY(ClosedBy(dialog, [&] { dialog.findChild<QPushButton*>(u"cmdOk"_s)->click(); }));
    QCOMPARE(DialogResult, u"tdm"_s);
    dialog.SelectEntry(5);
    QVERIFY(ClosedBy(dialog, [&] { dialog.findChild<QPushButton*>(u"cmdOk"_s)->click(); }));
    QCOMPARE(DialogResult, u"hq"_s);
}

QTEST_MAIN(TestGameTypeDialog)
#include "tst_game_type_dialog.moc"
