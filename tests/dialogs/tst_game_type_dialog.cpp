#include "app/globals.h"
#include "tests/dialogs/dialog_driver.h"
#include "ui/dialogs/game_type_dialog.h"

#include <QListWidget>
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
    static void clickType(const GameTypeDialog& dialog, const QString& caption);
};

void TestGameTypeDialog::init()
{
    GameTypeCodes = StandardGameTypeCodes();
    DialogResult.clear();
}

void TestGameTypeDialog::clickType(const GameTypeDialog& dialog, const QString& caption)
{
    ClickEntry(dialog.findChild<QListWidget*>(u"lstGameType"_s), caption);
}

void TestGameTypeDialog::changeWithoutSelectionStaysOpen()
{
    GameTypeDialog dialog;
    DialogResult = u"untouched"_s;
    const PressOutcome outcome = PressWhileShown(dialog, u"cmdOk"_s);
    QVERIFY(outcome.stayedOpen);
    QCOMPARE(outcome.answer, u"untouched"_s);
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
    QVERIFY(ClosedBy(dialog, [&] {
        clickType(dialog, caption);
        Press(dialog, u"cmdOk"_s);
    }));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(DialogResult, code);
}

void TestGameTypeDialog::escapeCancels()
{
    GameTypeDialog dialog;
    QVERIFY(ClosedBy(dialog, [&] {
        clickType(dialog, u"Retrieval"_s);
        QTest::keyClick(dialog.findChild<QListWidget*>(u"lstGameType"_s), Qt::Key_Escape);
    }));
    QCOMPARE(DialogResult, u"CANCEL"_s);
}

void TestGameTypeDialog::selectionSurvivesNextShowing()
{
    GameTypeDialog dialog;
    QVERIFY(ClosedBy(dialog, [&] {
        clickType(dialog, u"Search & Destroy"_s);
        Press(dialog, u"cmdOk"_s);
    }));
    DialogResult.clear();
    QVERIFY(ClosedBy(dialog, [&] { Press(dialog, u"cmdOk"_s); }));
    QCOMPARE(DialogResult, u"sd"_s);
}

void TestGameTypeDialog::readBackSelectionWinsAtNextShowing()
{
    GameTypeDialog dialog;
    dialog.selectEntry(1);
    QVERIFY(ClosedBy(dialog, [&] { Press(dialog, u"cmdOk"_s); }));
    QCOMPARE(DialogResult, u"tdm"_s);
    dialog.selectEntry(5);
    QVERIFY(ClosedBy(dialog, [&] { Press(dialog, u"cmdOk"_s); }));
    QCOMPARE(DialogResult, u"hq"_s);
}

QTEST_MAIN(TestGameTypeDialog)
#include "tst_game_type_dialog.moc"
