// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/player_history.h"
#include "link/status_reader.h"
#include "settings/settings_document.h"
#include "tests/support/warning_free_test.h"
#include "ui/common/confirm_box.h"
#include "ui/players/players_window.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 Now = 1'798'493'400;
const QString Server = u"203.0.113.5:28960"_s;

PlayerRecord seen(const QString& guid, const QString& sentName, const QString& address)
{
    PlayerRecord player;
    player.guid = guid;
    player.sentName = sentName;
    player.address = address;
    return player;
}

QStringList rowTexts(const QTableWidget* table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << (table->item(row, column) ? table->item(row, column)->text() : QString());
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

// The window as the user sees it, over a real history file.
class TestPlayersWindow : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void searchShowsEveryServersPlayers();
    void aChosenPlayerShowsItsOtherNames();
    void forgetAsksFirst_data();
    void forgetAsksFirst();
    void retentionIsSavedAndUsed();
    void aNameIsWatchedFromItsRow();

private:
    template <typename Control>
    Control* control(const QString& name) const
    {
        auto* found = window->findChild<Control*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    void searchFor(const QString& text);
    // A right click at position in the table's viewport.
    void rightClick(QTableWidget* table, const QPoint& position);

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<SettingsDocument> settings;
    std::unique_ptr<PlayerHistory> history;
    std::unique_ptr<PlayersWindow> window;
    qint64 now = Now;
};

void TestPlayersWindow::init()
{
    WarningFreeTest::init();
    folder = std::make_unique<QTemporaryDir>();
    settings = std::make_unique<SettingsDocument>(folder->filePath(u"ravlo.ini"_s));
    history = std::make_unique<PlayerHistory>();
    history->setWallClock([this] { return now; });
    HistoryPlace place;
    place.filePath = folder->filePath(u"history.sqlite"_s);
    QSignalSpy ready(history.get(), &PlayerHistory::ready);
    history->open(place);
    QVERIFY(ready.wait());
    now = Now - 3600;
    history->recordTable(u"198.51.100.20:27960"_s,
                         {seen(u"465030"_s, u"^3Snoopy^7"_s, u"192.0.2.44:1"_s)});
    now = Now;
    history->recordTable(Server, {seen(u"465030"_s, u"^1Red^7Baron^7"_s, u"192.0.2.44:1"_s),
                                  seen(u"771204"_s, u"Fred^7"_s, u"203.0.113.99:1"_s)});
    window = std::make_unique<PlayersWindow>(*history, *settings);
}

void TestPlayersWindow::cleanup()
{
    window.reset();
    history.reset();
}

void TestPlayersWindow::searchFor(const QString& text)
{
    window->showFor({});
    control<QLineEdit>(u"txtSearch"_s)->setText(text);
    QTest::keyClick(control<QLineEdit>(u"txtSearch"_s), Qt::Key_Return);
}

void TestPlayersWindow::searchShowsEveryServersPlayers()
{
    searchFor(u"192.0.2."_s);
    auto* table = control<QTableWidget>(u"tblPlayers"_s);
    QTRY_COMPARE(table->rowCount(), 2);
    QCOMPARE(
        rowTexts(table),
        QStringList({u"^1Red^7Baron|203.0.113.5:28960|2026-12-28 21:30|2026-12-28 21:30|yes|0|"_s,
                     u"^3Snoopy|198.51.100.20:27960|2026-12-28 20:30|2026-12-28 20:30||0|"_s}));
    QCOMPARE(control<QLabel>(u"lblStatus"_s)->text(), u"2 players found."_s);

    searchFor(u"nobody"_s);
    QTRY_COMPARE(control<QLabel>(u"lblStatus"_s)->text(), u"No player found for nobody."_s);
    QCOMPARE(table->rowCount(), 0);
}

void TestPlayersWindow::aChosenPlayerShowsItsOtherNames()
{
    searchFor(u"baron"_s);
    auto* table = control<QTableWidget>(u"tblPlayers"_s);
    QTRY_COMPARE(table->rowCount(), 1);
    table->selectRow(0);
    auto* others = control<QTableWidget>(u"tblOtherNames"_s);
    QTRY_COMPARE(others->rowCount(), 1);
    QCOMPARE(rowTexts(others), QStringList{u"^3Snoopy|198.51.100.20:27960|465030|192.0.2.44|"
                                           u"2026-12-28 20:30"_s});
    QVERIFY(control<QPushButton>(u"cmdForget"_s)->isEnabled());
}

void TestPlayersWindow::forgetAsksFirst_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("left");
    QTest::addRow("confirmed: gone with its other names") << true << 0;
    QTest::addRow("cancelled: kept") << false << 1;
}

void TestPlayersWindow::forgetAsksFirst()
{
    QFETCH(bool, confirmed);
    QFETCH(int, left);
    searchFor(u"baron"_s);
    auto* table = control<QTableWidget>(u"tblPlayers"_s);
    QTRY_COMPARE(table->rowCount(), 1);
    table->selectRow(0);
    const int asked = ConfirmBox::askedCount();
    ConfirmBox::setNextAnswer({confirmed, false});
    control<QPushButton>(u"cmdForget"_s)->click();
    QCOMPARE(ConfirmBox::askedCount(), asked + 1);
    QVERIFY(ConfirmBox::lastText().contains(u"RedBaron"));

    // The search's answer comes after the forgetting has run.
    searchFor(u"o"_s);
    QTRY_VERIFY(!control<QLabel>(u"lblStatus"_s)->text().startsWith(u"Searching"));
    QCOMPARE(rowTexts(table).filter(u"Baron"_s).size(), left);
    QCOMPARE(rowTexts(table).filter(u"Snoopy"_s).size(), left);
}

void TestPlayersWindow::retentionIsSavedAndUsed()
{
    now = Now + qint64{3} * 24 * 60 * 60;
    window->showFor({});
    control<QSpinBox>(u"spnRetention"_s)->setValue(2);
    QCOMPARE(settings->value(u"History"_s, u"RetentionDays"_s), std::optional<QString>(u"2"_s));
    history->pruneNow();
    searchFor(u"o"_s);
    QTRY_COMPARE(control<QLabel>(u"lblStatus"_s)->text(), u"No player found for o."_s);
}

void TestPlayersWindow::rightClick(QTableWidget* table, const QPoint& position)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, position,
                            table->viewport()->mapToGlobal(position));
    QCoreApplication::sendEvent(table->viewport(), &event);
}

// The row menu acts on the row under the pointer; the list of watched names
// shows and unmarks them, and the table says which rows are watched.
void TestPlayersWindow::aNameIsWatchedFromItsRow()
{
    searchFor(u"192.0.2."_s);
    auto* table = control<QTableWidget>(u"tblPlayers"_s);
    QTRY_COMPARE(table->rowCount(), 2);
    auto* watch = control<QAction>(u"actWatchName"_s);
    auto* list = control<QListWidget>(u"lstWatched"_s);
    const auto watchedRows = [table] {
        return rowTexts(table).filter(QRegularExpression(u"[|]yes$"_s));
    };

    table->selectRow(0);
    rightClick(table, table->viewport()->rect().bottomLeft() + QPoint(5, -5));
    QVERIFY(control<QMenu>(u"mnuPlayerRow"_s)->isVisible());
    QVERIFY(!watch->isEnabled());
    control<QMenu>(u"mnuPlayerRow"_s)->hide();

    const auto snoopy =
        static_cast<int>(rowTexts(table).indexOf(QRegularExpression(u"\\^3Snoopy[|].*"_s)));
    rightClick(table, table->visualItemRect(table->item(snoopy, 1)).center());
    QVERIFY(watch->isEnabled());
    QVERIFY(!watch->isChecked());
    watch->trigger();
    QCOMPARE(history->watchedNames(), QStringList{u"^3Snoopy"_s});
    QCOMPARE(watchedRows().size(), 1);
    QVERIFY(watchedRows().first().startsWith(u"^3Snoopy|"));
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), u"^3Snoopy"_s);

    // Enter on a watched name searches for it.
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(control<QLineEdit>(u"txtSearch"_s)->text(), u"Snoopy"_s);
    QTRY_COMPARE(table->rowCount(), 1);
    table->selectRow(0);
    QVERIFY(watch->isChecked());
    QVERIFY(control<QCheckBox>(u"chkWatch"_s)->isChecked());

    control<QPushButton>(u"cmdUnwatch"_s)->click();
    QCOMPARE(list->count(), 0);
    QVERIFY(history->watchedNames().isEmpty());
    QVERIFY(watchedRows().isEmpty());
    QVERIFY(!watch->isChecked());
    QVERIFY(!control<QCheckBox>(u"chkWatch"_s)->isChecked());
}

QTEST_MAIN(TestPlayersWindow)
#include "tst_players_window.moc"
