// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/player_history.h"
#include "tests/main_bar/bar_fixture.h"
#include "tests/support/warning_free_test.h"
#include "ui/console/console_window.h"
#include "ui/main_bar/status_lamp.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString Password = u"s3cret"_s;

// A history file of a later version of the program.
bool writeNewerHistory(const QString& path)
{
    bool written = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"newer"_s);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        written = db.open() &&
                  query.exec(u"CREATE TABLE history_meta (name TEXT PRIMARY KEY, value TEXT)"_s) &&
                  query.exec(u"INSERT INTO history_meta VALUES ('schema_version', '99')"_s);
    }
    QSqlDatabase::removeDatabase(u"newer"_s);
    return written;
}

} // namespace

// A history that cannot be kept is told once, in the console and in the
// lamp's tooltip, and the bar works on as before.
class TestHistoryOff : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareTestRun(); }
    void toldOnceInTheConsoleAndTheLamp();
};

void TestHistoryOff::toldOnceInTheConsoleAndTheLamp()
{
    QTemporaryDir folder;
    HistoryPlace place;
    place.filePath = folder.filePath(u"history.sqlite"_s);
    QVERIFY(writeNewerHistory(place.filePath));

    BarFixture fixture;
    fixture.server.setPassword(Password);
    QVERIFY(fixture.start(Password));
    PlayerHistory history;
    QObject::connect(&history, &PlayerHistory::unavailable, &fixture.bar(),
                     &MainBar::noteHistoryOff);
    QSignalSpy off(&history, &PlayerHistory::unavailable);
    history.open(place);
    QVERIFY(off.wait());
    const QString message = off.first().first().toString();
    QVERIFY2(message.contains(u"newer version"), qPrintable(message));

    // Tables keep coming; the reconnect redraws the lamp.
    history.recordTable(u"127.0.0.1:1"_s, {});
    QVERIFY(fixture.reconnect());
    // Said before the console was ever built, it is there once it is.
    auto* output = fixture.bar().consoleWindow().findChild<QPlainTextEdit*>(u"txtResult"_s);
    QCOMPARE(output->toPlainText().count(message), 1);
    auto* lamp = fixture.find<StatusLamp>(u"Led"_s);
    QVERIFY2(lamp->stateText().endsWith(message), qPrintable(lamp->stateText()));
    QVERIFY(lamp->stateText().contains(u"127.0.0.1"));
    QCOMPARE(off.size(), 1);
}

QTEST_MAIN(TestHistoryOff)
#include "tst_history_off.moc"
