// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/main_bar/every_window.h"
#include "tests/support/warning_free_test.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestEveryWindow : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        prepareTestRun();
        // The run at scale factor 2 has a 1280x800 screen: half that in
        // the windows' own units.
        if (qEnvironmentVariable("QT_SCALE_FACTOR") == u"2"_s)
            QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(640, 400));
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");

        QTest::addRow("bar, expand") << u"bar"_s << u"cmdCommands"_s << int(Qt::Key_Return);
        QTest::addRow("console, Get players")
            << u"console"_s << u"cmdPlayers"_s << int(Qt::Key_Return);
        QTest::addRow("console, keypad Enter")
            << u"console"_s << u"cmdPlayers"_s << int(Qt::Key_Enter);
        QTest::addRow("messages, Close") << u"messages"_s << u"cmdClose"_s << int(Qt::Key_Return);
        QTest::addRow("ping watch, Close")
            << u"ping watch"_s << u"cmdClose"_s << int(Qt::Key_Return);
        QTest::addRow("game type, Cancel")
            << u"game type"_s << u"cdmCancel"_s << int(Qt::Key_Return);
        QTest::addRow("limits, Cancel") << u"limits"_s << u"cdmCancel"_s << int(Qt::Key_Return);
        QTest::addRow("map, Change") << u"map"_s << u"cmdUserMap"_s << int(Qt::Key_Return);
        QTest::addRow("map, Cancel") << u"map"_s << u"cdmCancel"_s << int(Qt::Key_Enter);
        QTest::addRow("servers, Close") << u"servers"_s << u"cmdClose"_s << int(Qt::Key_Return);
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(int, key);
        EveryWindow windows;
        QVERIFY(windows.start());
        QWidget* shown = windows.window(window);
        shown->show();
        auto* pressed = shown->findChild<QPushButton*>(button);
        QVERIFY(pressed);
        pressed->setFocus();
        QCOMPARE(shown->focusWidget(), pressed);
        QSignalSpy clicked(pressed, &QPushButton::clicked);

        QTest::keyClick(pressed, Qt::Key(key));

        QCOMPARE(clicked.count(), 1);
    }

    void windowOpensBesideTheBarWithItsButtonsOnScreen_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString& window : {u"console"_s, u"messages"_s, u"ping watch"_s, u"game type"_s,
                                      u"limits"_s, u"map"_s, u"servers"_s})
            QTest::addRow("%s", qPrintable(window)) << window;
    }

    void windowOpensBesideTheBarWithItsButtonsOnScreen()
    {
        QFETCH(QString, window);
        EveryWindow windows;
        QVERIFY(windows.start());
        MainBar& bar = windows.fixture.bar();
        // Dropped down, as when its buttons open the windows.
        bar.findChild<QPushButton*>(u"cmdCommands"_s)->click();
        QWidget* shown = windows.window(window);

        shown->show();

        const QRect screen = shown->screen()->availableGeometry();
        QVERIFY(!shown->frameGeometry().intersects(bar.frameGeometry()));
        QVERIFY(screen.contains(shown->frameGeometry()));
        auto* scroller = shown->findChild<QScrollArea*>();
        for (QPushButton* button : shown->findChildren<QPushButton*>()) {
            if (!button->isVisibleTo(shown))
                continue;
            if (scroller)
                scroller->ensureWidgetVisible(button);
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(screen.contains(onScreen), qPrintable(button->objectName()));
        }
    }
};

QTEST_MAIN(TestEveryWindow)
#include "tst_every_window.moc"
