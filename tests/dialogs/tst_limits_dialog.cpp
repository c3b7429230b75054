// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/game_profile.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/warning_free_test.h"
#include "ui/dialogs/limits_dialog.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

class TestLimitsDialog : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void digitsAndBackspacePass_data();
    void digitsAndBackspacePass();
    void otherCharactersAreDiscarded_data();
    void otherCharactersAreDiscarded();
    void typingStopsAtFieldLength_data();
    void typingStopsAtFieldLength();
    void serverValuesShownAsTheyCame_data();
    void serverValuesShownAsTheyCame();
    void buttonsAnswer_data();
    void buttonsAnswer();
    void escapeInAFieldCancels();

private:
    static QLineEdit* field(const LimitsDialog& dialog, const QString& name);
};

QLineEdit* TestLimitsDialog::field(const LimitsDialog& dialog, const QString& name)
{
    return dialog.findChild<QLineEdit*>(name);
}

void TestLimitsDialog::digitsAndBackspacePass_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("after");
    QTest::addRow("digits into a time field")
        << u"txtDm"_s << u""_s << QList<int>{Qt::Key_4, Qt::Key_0} << u"40"_s;
    QTest::addRow("zero and nine into a grace field")
        << u"txtGSd"_s << u""_s << QList<int>{Qt::Key_0, Qt::Key_9} << u"09"_s;
    QTest::addRow("backspace removes the last digit")
        << u"txtSret"_s << u"15"_s << QList<int>{Qt::Key_Backspace} << u"1"_s;
}

void TestLimitsDialog::digitsAndBackspacePass()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, before);
    QFETCH(QList<int>, keys);
    QFETCH(QString, after);
    LimitsDialog dialog;
    QLineEdit* edit = field(dialog, fieldName);
    edit->setText(before);
    for (int key : keys)
        QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(edit->text(), after);
}

void TestLimitsDialog::otherCharactersAreDiscarded_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<char>("character");
    QTest::addRow("minus sign in a time field") << u"txtTdm"_s << '-';
    QTest::addRow("letter in a score field") << u"txtSbeh"_s << 'e';
    QTest::addRow("decimal point in a grace field") << u"txtGret"_s << '.';
    QTest::addRow("space in a score field") << u"txtStdm"_s << ' ';
}

void TestLimitsDialog::otherCharactersAreDiscarded()
{
    QFETCH(QString, fieldName);
    QFETCH(char, character);
    LimitsDialog dialog;
    QLineEdit* edit = field(dialog, fieldName);
    edit->setText(u"5"_s);
    QTest::keyClick(edit, character);
    QCOMPARE(edit->text(), u"5"_s);
}

void TestLimitsDialog::typingStopsAtFieldLength_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    const QString firstGame = firstGameProfile().name.toString();
    QTest::addRow("time field keeps two digits")
        << firstGame << u"TxtBeh"_s << u""_s << false << u"123"_s << u"12"_s;
    QTest::addRow("score field keeps two digits")
        << firstGame << u"txtSSd"_s << u""_s << false << u"987"_s << u"98"_s;
    QTest::addRow("grace field keeps four digits")
        << firstGame << u"txtGret"_s << u""_s << false << u"12345"_s << u"1234"_s;
    QTest::addRow("overlong server value takes no more")
        << firstGame << u"txtSd"_s << u"300"_s << false << u"4"_s << u"300"_s;
    QTest::addRow("typing over a selection replaces it")
        << firstGame << u"txtSdm"_s << u"50"_s << true << u"7"_s << u"7"_s;
    QTest::addRow("Quake III engine frag limit keeps three digits")
        << u"Quake III engine"_s << u"txtFraglimit"_s << u""_s << false << u"1a234"_s << u"123"_s;
}

void TestLimitsDialog::typingStopsAtFieldLength()
{
    QFETCH(QString, profile);
    QFETCH(QString, fieldName);
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    LimitsDialog dialog;
    dialog.showLimits(profileNamed(profile)->limits);
    QLineEdit* edit = field(dialog, fieldName);
    edit->setText(before);
    if (selectAll)
        edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), after);
}

void TestLimitsDialog::serverValuesShownAsTheyCame_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("value");
    QTest::addRow("longer than a time field") << u"scr_dm_timelimit"_s << u"txtDm"_s << u"120"_s;
    QTest::addRow("longer than a grace field")
        << u"scr_sd_graceperiod"_s << u"txtGSd"_s << u"123456"_s;
    QTest::addRow("negative") << u"scr_re_scorelimit"_s << u"txtSret"_s << u"-1"_s;
    QTest::addRow("not a number") << u"scr_tdm_scorelimit"_s << u"txtStdm"_s << u"1.5e2 ^7"_s;
    QTest::addRow("empty") << u"scr_re_timelimit"_s << u"TxtRet"_s << u""_s;
}

void TestLimitsDialog::serverValuesShownAsTheyCame()
{
    QFETCH(QString, variable);
    QFETCH(QString, fieldName);
    QFETCH(QString, value);
    LimitsDialog dialog;
    field(dialog, fieldName)->setText(u"stale"_s);
    dialog.setLimitText(variable, value);
    QCOMPARE(field(dialog, fieldName)->text(), value);
    QCOMPARE(dialog.limitText(variable), value);
}

void TestLimitsDialog::buttonsAnswer_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("confirmed");
    QTest::addRow("change") << u"cmdOk"_s << true;
    QTest::addRow("cancel") << u"cdmCancel"_s << false;
}

void TestLimitsDialog::buttonsAnswer()
{
    QFETCH(QString, button);
    QFETCH(bool, confirmed);
    LimitsDialog dialog;
    dialog.setLimitText(u"scr_dm_timelimit", u"30"_s);
    QVERIFY(closedBy(dialog, [&] {
        QTest::keyClick(field(dialog, u"txtGret"_s), Qt::Key_8);
        press(dialog, button);
    }));
    QCOMPARE(isConfirmed(dialog), confirmed);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.limitText(u"scr_dm_timelimit"), u"30"_s);
    QCOMPARE(dialog.limitText(u"scr_re_graceperiod"), u"8"_s);
}

void TestLimitsDialog::escapeInAFieldCancels()
{
    LimitsDialog dialog;
    // Confirmed once, so the escape below is what ends the next showing.
    QVERIFY(closedBy(dialog, [&] { press(dialog, u"cmdOk"_s); }));
    QVERIFY(closedBy(dialog, [&] { QTest::keyClick(field(dialog, u"txtSSd"_s), Qt::Key_Escape); }));
    QVERIFY(!isConfirmed(dialog));
}

QTEST_MAIN(TestLimitsDialog)
#include "tst_limits_dialog.moc"
