// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/main_bar/every_window.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestEveryWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareTestRun(); }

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
};

QTEST_MAIN(TestEveryWindow)
#include "tst_every_window.moc"
