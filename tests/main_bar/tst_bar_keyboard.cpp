// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/main_bar/bar_fixture.h"
#include "tests/support/warning_free_test.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The object names Tab visits from the expand button on, once round.
QStringList tabChain(QWidget& window)
{
    QStringList chain;
    window.findChild<QPushButton*>(u"cmdCommands"_s)->setFocus(Qt::TabFocusReason);
    for (int press = 0; press < 40; ++press) {
        const QWidget* focused = QApplication::focusWidget();
        if (!focused || (press > 0 && focused->objectName() == chain.first()))
            break;
        chain.append(focused->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return chain;
}

} // namespace

class TestBarKeyboard : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareTestRun(); }

    void tabVisitsWhatIsShown_data()
    {
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<QStringList>("chain");
        QTest::addRow("collapsed") << false << QStringList{u"cmdCommands"_s, u"cmdClose"_s};
        // The server reports kill cam and free look on, enemy spectating off:
        // those buttons are disabled and Tab passes them by.
        QTest::addRow("expanded") << true
                                  << QStringList{
                                         u"cmdCommands"_s,  u"cmdClose"_s,     u"cmdClip"_s,
                                         u"txtServer"_s,    u"txtPort"_s,      u"txtPassword"_s,
                                         u"cmdReconnect"_s, u"cmdMaps_0"_s,    u"cmdMaps_1"_s,
                                         u"cmdMaps_2"_s,    u"cmdTimeLimit"_s, u"cmdKillCam_0"_s,
                                         u"cmdFL_0"_s,      u"cmdEs_1"_s,      u"cmbFF"_s,
                                         u"cmbTb"_s,        u"cmdConsole"_s};
    }

    void tabVisitsWhatIsShown()
    {
        QFETCH(bool, expanded);
        QFETCH(QStringList, chain);
        BarFixture fixture;
        QVERIFY(fixture.start());
        fixture.bar().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fixture.bar()));
        if (expanded)
            fixture.click(u"cmdCommands"_s);

        QCOMPARE(tabChain(fixture.bar()), chain);
    }

    void focusBelowTheFoldMovesUpOnCollapse()
    {
        BarFixture fixture;
        QVERIFY(fixture.start());
        fixture.bar().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fixture.bar()));
        fixture.click(u"cmdCommands"_s);
        fixture.find<QWidget>(u"cmbTb"_s)->setFocus(Qt::TabFocusReason);

        fixture.click(u"cmdConsole"_s);
        fixture.bar().activateWindow();

        QTRY_VERIFY(fixture.bar().height() < fixture.find<QWidget>(u"cmbTb"_s)->y());
        const QWidget* focused = fixture.bar().focusWidget();
        QVERIFY(focused);
        QVERIFY2(QStringList({u"cmdCommands"_s, u"cmdClose"_s}).contains(focused->objectName()),
                 qPrintable(focused->objectName()));
    }
};

QTEST_MAIN(TestBarKeyboard)
#include "tst_bar_keyboard.moc"
