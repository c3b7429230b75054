// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/main_bar/bar_fixture.h"
#include "tests/support/warning_free_test.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

// The mark beside the lamp while the server watch runs.
class TestWatchMark : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareTestRun(); }
    void showsWhatRunsOnTheCollapsedBar();
};

void TestWatchMark::showsWhatRunsOnTheCollapsedBar()
{
    BarFixture fixture;
    QVERIFY(fixture.start());
    const auto* mark = fixture.find<QLabel>(u"lblWatchMark"_s);
    QVERIFY(!mark->isVisible());
    ServerWatch& watch = fixture.serverWatch();

    // A copy: setting on changes nothing until the settings are handed back. Starting from the
    // watch's own values leaves the others as they are.
    PingWatchSettings pingWatch = watch.pingWatchSettings();
    pingWatch.on = true;
    watch.setPingWatchSettings(pingWatch);
    // Checked without waiting, so the mark has to follow the watch within the call.
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->toolTip(), u"Running: ping watch"_s);
    // Within the collapsed bar, so it is seen without opening it.
    QVERIFY(fixture.bar().rect().contains(mark->geometry()));

    // Phrases are given before the messages are switched on, so there is something to say.
    watch.setPhrases({u"Play fair"_s});
    MessageSettings messages = watch.messageSettings();
    messages.on = true;
    watch.setMessageSettings(messages);
    QCOMPARE(mark->toolTip(), u"Running: ping watch, messages"_s);

    // Switched off one at a time: the text first loses just its own part, and the mark goes when
    // nothing is left running.
    pingWatch.on = false;
    watch.setPingWatchSettings(pingWatch);
    QCOMPARE(mark->toolTip(), u"Running: messages"_s);
    messages.on = false;
    watch.setMessageSettings(messages);
    QVERIFY(!mark->isVisible());
}

QTEST_MAIN(TestWatchMark)
#include "tst_watch_mark.moc"
