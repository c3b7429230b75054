// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/main_bar/bar_fixture.h"
#include "tests/support/warning_free_test.h"

#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr int TicksBeforeCollapse = 10;

// What keeps the bar busy while the idle timer ticks.
enum class Use { Nothing, ListOpen, DialogShown, PointerOverBar, PointerOverDialog };

} // namespace

class TestBarIdle : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareTestRun(); }

    void init()
    {
        WarningFreeTest::init();
        fixture = std::make_unique<BarFixture>();
        QVERIFY(fixture->start());
        collapsed = fixture->bar().size();
        fixture->click(u"cmdCommands"_s);
        QVERIFY(fixture->bar().size() != collapsed);
    }

    void cleanup() { fixture.reset(); }

    void staysWhileInUse_data()
    {
        QTest::addColumn<Use>("use");
        QTest::addColumn<bool>("collapses");
        QTest::addRow("idle") << Use::Nothing << true;
        QTest::addRow("a drop-down list open") << Use::ListOpen << false;
        QTest::addRow("a dialog shown") << Use::DialogShown << false;
        QTest::addRow("the pointer resting over the bar") << Use::PointerOverBar << false;
    }

    void staysWhileInUse()
    {
        QFETCH(Use, use);
        QFETCH(bool, collapses);
        auto* list = fixture->find<QComboBox>(u"cmbTb"_s);
        QDialog dialog(&fixture->bar());
        if (use == Use::ListOpen)
            list->showPopup();
        if (use == Use::DialogShown)
            dialog.show();
        const QPoint away = fixture->bar().frameGeometry().bottomRight() + QPoint(200, 200);
        QCursor::setPos(use == Use::PointerOverBar ? fixture->bar().frameGeometry().center()
                                                   : away);

        tick(TicksBeforeCollapse + 2);

        QCOMPARE(fixture->bar().size() == collapsed, collapses);
        list->hidePopup();
        dialog.hide();
        QCursor::setPos(away);
        // Put away, the bar is idle again.
        tick(TicksBeforeCollapse);
        QCOMPARE(fixture->bar().size(), collapsed);
    }

    void staysWhileItsWorkRuns()
    {
        fixture->server.setSilent(true);
        fixture->find<QPushButton>(u"cmdTimeLimit"_s)->click();

        tick(TicksBeforeCollapse + 2);

        QVERIFY(fixture->bar().size() != collapsed);
    }

    void aClickStartsTheTenSecondsAgain()
    {
        tick(TicksBeforeCollapse - 1);

        QTest::mouseClick(fixture->find<QWidget>(u"txtPort"_s), Qt::LeftButton);
        tick(TicksBeforeCollapse - 1);

        QVERIFY(fixture->bar().size() != collapsed);
        tick(1);
        QCOMPARE(fixture->bar().size(), collapsed);
    }

private:
    void tick(int count)
    {
        auto* timer = fixture->find<QTimer>(u"TimerClose"_s);
        QVERIFY(timer);
        for (int tick = 0; tick < count && timer->isActive(); ++tick)
            QMetaObject::invokeMethod(timer, "timeout");
    }

    std::unique_ptr<BarFixture> fixture;
    QSize collapsed;
};

QTEST_MAIN(TestBarIdle)
#include "tst_bar_idle.moc"
