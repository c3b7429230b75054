// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/saved_password.h"
#include "tests/main_bar/bar_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/password_writes.h"
#include "tests/support/warning_free_test.h"
#include "tools/emulator/emulated_servers.h"
#include "ui/common/confirm_box.h"
#include "ui/common/error_box.h"
#include "ui/console/console_window.h"
#include "ui/main_bar/bar_servers.h"
#include "ui/main_bar/server_switcher.h"
#include "ui/main_bar/status_lamp.h"
#include "ui/servers/server_table_model.h"
#include "ui/servers/servers_window.h"

#include <QCheckBox>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Tests the window that lists the saved servers, from opening it in the bar to sorting, opening,
// renaming and forgetting a server, and the console's sending to all of them. OverviewRig supplies
// three emulated servers, their saved sections and the bar. A test opens the overview, which waits
// for one refresh so that the table has its answers, then works the widgets and checks the table,
// the settings file, the stored passwords or what the emulators received. Steps that go over the
// network are waited for by polling or by a signal spy made before the step.
constexpr int WaitMs = 20000;
// The order matters: an index here is also the index of the emulated server and, while the table
// is sorted by name, its row. 1 is thus Bravo throughout.
const QStringList Names{u"Alpha"_s, u"Bravo"_s, u"Charlie"_s};

// Three emulated servers beside the bar's own, saved under Names; the last
// one silent.
class OverviewRig {
public:
    // The servers exist only once savedSections() has run for the fixture, so the silent one is
    // picked here in the body. It is Charlie, index 2.
    OverviewRig()
        : fixture(savedSections())
    {
        fleet.servers().back()->setSilent(true);
    }

    // Has to stay declared before fixture: members are initialised in this order, and
    // savedSections(), called for fixture, already listens with fleet and reads its ports. In turn
    // the bar is destroyed before the servers it talks to.
    EmulatedServers fleet;
    BarFixture fixture;

    // Opens the overview from the bar and waits for one refresh of all.
    QTableView* openOverview()
    {
        // Made before the window is opened, so that a refresh finishing early is not missed.
        QSignalSpy refreshed(&fixture.fleet(), &ServerFleet::refreshed);
        fixture.bar().findChild<BarServers*>()->showOverview();
        // Null when no refresh ends in time, which is why callers check the table before using it.
        if (!refreshed.wait(WaitMs))
            return nullptr;
        return fixture.bar().findChild<ServersWindow*>()->findChild<QTableView*>(u"tblServers"_s);
    }

    // Starts the bar, then opens the overview.
    QTableView* startWithOverview() { return fixture.start() ? openOverview() : nullptr; }

    QString address(int index) const
    {
        // The same "host:port" form the Address column shows and ServerAddress::fromText() reads.
        return u"127.0.0.1:"_s + QString::number(fleet.servers()[index]->port());
    }

private:
    QString savedSections()
    {
        // Listening comes first, because the ports written into the sections below are read back
        // from the servers.
        fleet.listen(static_cast<int>(Names.size()), 0, QHostAddress::LocalHost,
                     [](GameServerEmulator&) {});
        QString text;
        for (int index = 0; index < Names.size(); ++index) {
            text += u"\r\n[SavedServer:%1]\r\nHost=127.0.0.1\r\nPort=%2\r\nRconInterval=0\r\n"_s
                        .arg(Names[index])
                        .arg(fleet.servers()[index]->port());
        }
        return text;
    }
};

// Raw bytes, so a comparison also notices changed line ends or a changed order of lines. Empty as
// well when the file can't be opened.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Asks the view's own model, whose rows follow the sorting: after a click on a heading, row 0 may
// be another server.
QString cell(const QTableView* table, int row, int column)
{
    return table->model()->index(row, column).data().toString();
}

QStringList namesInOrder(const QTableView* table)
{
    QStringList names;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        names.append(cell(table, row, ServerTableModel::Name));
    return names;
}

// This request belongs to connecting the bar to a server. The overview's refresh does not send it,
// so it tells a server that was opened from one that was merely listed.
bool readBackReached(const GameServerEmulator& server)
{
    const QList<GameServerEmulator::Received> received = server.received();
    return std::any_of(received.cbegin(), received.cend(),
                       [](const GameServerEmulator::Received& request) {
                           return request.bytes.endsWith(" g_gametype");
                       });
}

void doubleClickRow(QTableView* table, int row)
{
    // visualRect() answers in the viewport's coordinates, so the mouse events below go to the
    // viewport and not to the table.
    const QRect cell = table->visualRect(table->model()->index(row, ServerTableModel::Address));
    // As the system delivers a double click: a click, then the second press
    // as a double click, and its release.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// The overview of the saved servers, opened from the bar.
class TestServersWindow : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareTestRun(); }
    void listsEveryServerAndSortsByColumn();
    void doubleClickOpensTheServerInTheBar();
    void aRefusedPasswordNeverReplacesTheSavedOne();
    void renameKeepsTheServerUnderItsNewName_data();
    void renameKeepsTheServerUnderItsNewName();
    void enterOpensTheServerAsADoubleClickDoes();
    void refreshAsksEveryServerAgain_data();
    void refreshAsksEveryServerAgain();
    void barsServerIsMarkedAndSelected();
    void everyColumnShowsWholeAndTheSortStays();
    void gameTypesShowByName();
    void forgetTakesEverythingOfTheServer_data();
    void forgetTakesEverythingOfTheServer();
    void toAllServersShowsEachAnswerUnderItsName();
};

void TestServersWindow::listsEveryServerAndSortsByColumn()
{
    OverviewRig rig;
    QVERIFY(rig.fixture.start());
    QTableView* table = rig.openOverview();
    QVERIFY(table);

    // Sorted by name before a heading is clicked, which is the order of Names.
    QCOMPARE(namesInOrder(table), Names);
    // Two rows, as the third is the silent Charlie and has no answer to compare.
    for (int row = 0; row < 2; ++row) {
        const GameServerEmulator& server = *rig.fleet.servers()[row];
        QCOMPARE(cell(table, row, ServerTableModel::Address), rig.address(row));
        // The emulated servers play different maps, server 0 the first of its list and server 1
        // the second, so a row filled from the wrong answer would show.
        QCOMPARE(cell(table, row, ServerTableModel::Map), server.game().maps.at(row));
        // The count of players and the slash are compared; what follows the slash is left open.
        QVERIFY(cell(table, row, ServerTableModel::Players)
                    .startsWith(QString::number(server.players().size()) + u'/'));
        QCOMPARE(cell(table, row, ServerTableModel::Reach), u"yes"_s);
    }
    QCOMPARE(cell(table, 2, ServerTableModel::Reach), u"no"_s);
    // Left empty and not "0/...": without an answer the number of players is unknown, not zero.
    QCOMPARE(cell(table, 2, ServerTableModel::Players), QString());

    // A click on a heading sorts by it, and again the other way round.
    struct Sorting {
        int column;
        QStringList names;
    };
    // The entries build on one another and must stay in this order. The first click on Players
    // sorts upwards, with Charlie's empty cell first, and the second turns it round. Name then
    // starts upwards again, although Players was left downwards.
    const QList<Sorting> sortings{
        {ServerTableModel::Players, {u"Charlie"_s, u"Bravo"_s, u"Alpha"_s}},
        {ServerTableModel::Players, {u"Alpha"_s, u"Bravo"_s, u"Charlie"_s}},
        {ServerTableModel::Name, {u"Alpha"_s, u"Bravo"_s, u"Charlie"_s}},
        {ServerTableModel::Name, {u"Charlie"_s, u"Bravo"_s, u"Alpha"_s}},
    };
    for (const Sorting& sorting : sortings) {
        QHeaderView* header = table->horizontalHeader();
        // sectionViewportPosition() takes sideways scrolling into account; 4 pixels further on
        // lies inside the heading.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(sorting.column) + 4, header->height() / 2));
        // Not waited for: the rows are in their new order when the click returns.
        QCOMPARE(namesInOrder(table), sorting.names);
    }
}

void TestServersWindow::doubleClickOpensTheServerInTheBar()
{
    OverviewRig rig;
    QVERIFY(rig.fixture.start());
    QTableView* table = rig.openOverview();
    QVERIFY(table);
    // Bravo has answered the overview's refresh by now, yet without this read-back. That makes the
    // check at the end proof of the double click.
    QVERIFY(!readBackReached(*rig.fleet.servers()[1]));

    doubleClickRow(table, 1);
    auto* lamp = rig.fixture.find<StatusLamp>(u"Led"_s);
    // The address in the text matters, since the bar was already on its own server before.
    QTRY_VERIFY2_WITH_TIMEOUT(lamp->stateText().startsWith(u"Connected to "_s + rig.address(1)),
                              qPrintable(lamp->stateText()), WaitMs);
    QCOMPARE(rig.fixture.find<QLineEdit>(u"txtServer"_s)->text(), u"127.0.0.1"_s);
    QCOMPARE(rig.fixture.find<QLineEdit>(u"txtPort"_s)->text(),
             QString::number(rig.fleet.servers()[1]->port()));
    QVERIFY(readBackReached(*rig.fleet.servers()[1]));
}

void TestServersWindow::aRefusedPasswordNeverReplacesTheSavedOne()
{
    OverviewRig rig;
    GameServerEmulator& bravo = *rig.fleet.servers()[1];
    bravo.setPassword(u"bravo good"_s);
    // Saved under the server's address, not its name, which is how the bar finds it when the row
    // is opened.
    saveServerPassword(*ServerAddress::fromText(rig.address(1)), u"bravo good"_s, nullptr, {});
    // A second password for another address, so that a save under the wrong server would show in
    // the comparison at the end.
    rig.fixture.server.setPassword(u"home good"_s);
    QVERIFY(rig.fixture.start(u"home good"_s));
    QTableView* table = rig.openOverview();
    QVERIFY(table);

    // Opened from the overview with its own saved password, then a wrong one
    // typed over it.
    doubleClickRow(table, 1);
    auto* lamp = rig.fixture.find<StatusLamp>(u"Led"_s);
    QTRY_VERIFY_WITH_TIMEOUT(lamp->stateText().startsWith(u"Connected to "_s + rig.address(1)),
                             WaitMs);
    auto* password = rig.fixture.find<QLineEdit>(u"txtPassword"_s);
    // Shows that the saved password was really used, before the wrong one takes its place in the
    // field.
    QCOMPARE(password->text(), u"bravo good"_s);
    password->setText(u"bravo typo"_s);
    QTest::keyClick(password, Qt::Key_Return);
    QTRY_VERIFY2_WITH_TIMEOUT(lamp->stateText().contains(u"refused the password"_s),
                              qPrintable(lamp->stateText()), WaitMs);
    // A write set off by the refused password would have to be over before the store is read, or a
    // late overwrite would go unnoticed.
    QVERIFY(waitForPasswordWrites());

    const QString home = u"127.0.0.1:"_s + QString::number(rig.fixture.server.port());
    // Both are read back: the typed password may have replaced neither Bravo's nor that of the
    // server the bar started on.
    for (const auto& [address, saved] :
         {std::pair{rig.address(1), u"bravo good"_s}, std::pair{home, u"home good"_s}}) {
        // A text that is neither of the passwords, so that an answer that has not come can't pass
        // for a stored one.
        QString read = u"(not read)"_s;
        readServerPassword(rig.fixture.settingsDocument(), *ServerAddress::fromText(address), this,
                           [&read](const QString& stored) { read = stored; });
        QTRY_COMPARE_WITH_TIMEOUT(read, saved, WaitMs);
    }
}

void TestServersWindow::renameKeepsTheServerUnderItsNewName_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QStringList>("names");
    // Empty where the rename is to succeed; otherwise the exact message, and the names then stay
    // as they were.
    QTest::addColumn<QString>("refusal");
    // Delta sorts after Charlie, so the renamed row also moves from second to last.
    QTest::addRow("a new name") << u"Delta"_s << QStringList{u"Alpha"_s, u"Charlie"_s, u"Delta"_s}
                                << QString();
    QTest::addRow("a name taken") << u"Charlie"_s << Names
                                  << u"A server is saved as Charlie already."_s;
    // These characters delimit headings and values in the settings file, where the name becomes
    // part of a section's heading.
    QTest::addRow("a bracket") << u"B[1]"_s << Names
                               << uR"(A server's name may not hold "=", "[" or "]".)"_s;
}

void TestServersWindow::renameKeepsTheServerUnderItsNewName()
{
    QFETCH(QString, newName);
    QFETCH(QStringList, names);
    QFETCH(QString, refusal);
    OverviewRig rig;
    QTableView* table = rig.startWithOverview();
    QVERIFY(table);
    const QString path = rig.fixture.settingsDocument().path();
    // Taken after the start and the first refresh, so that the rename is the one change left to
    // compare.
    const QByteArray kept = bytesOf(path);
    // The count is shared by the rows of this test, and the refusals below expect exactly 1.
    ErrorBox::resetCount();

    // The button works on the current row, here Bravo, whose name the dialog then offers.
    table->setCurrentIndex(table->model()->index(1, ServerTableModel::Name));
    auto* overview = rig.fixture.bar().findChild<ServersWindow*>();
    // The dialog is opened without blocking: click() returns while it is up, and it is found by
    // its name and answered below.
    overview->findChild<QPushButton*>(u"cmdRenameServer"_s)->click();
    auto* dialog = rig.fixture.bar().findChild<QInputDialog*>(u"dlgRenameServer"_s);
    QVERIFY(dialog);
    QCOMPARE(dialog->textValue(), u"Bravo"_s);
    dialog->setTextValue(newName);
    dialog->accept();

    // In the rows with a refusal the names already match, so this passes at once. What counts
    // there are the checks in the else branch.
    QTRY_COMPARE_WITH_TIMEOUT(namesInOrder(table), names, WaitMs);
    if (refusal.isEmpty()) {
        // Only the section's heading changes; its lines, the port among
        // them, stay as they were.
        const QByteArray renamed = "[SavedServer:" + newName.toLatin1() + ']';
        // Replaces the whole heading, brackets included, in a copy of the old bytes. The
        // comparison therefore also fails if the section was moved or written anew in another
        // form.
        QCOMPARE(bytesOf(path), QByteArray(kept).replace("[SavedServer:Bravo]", renamed));
    } else {
        // A refused name leaves the file untouched, down to the byte.
        QCOMPARE(bytesOf(path), kept);
        const auto* output =
            rig.fixture.bar().consoleWindow().findChild<QPlainTextEdit*>(u"txtResult"_s);
        QVERIFY2(output->toPlainText().contains(refusal), qPrintable(output->toPlainText()));
        // Where the user looks too: over the overview.
        QCOMPARE(ErrorBox::refusalCount(), 1);
        QCOMPARE(ErrorBox::lastRefusal(), refusal);
        QCOMPARE(ErrorBox::lastRefusalParent(), overview);
    }
}

void TestServersWindow::enterOpensTheServerAsADoubleClickDoes()
{
    OverviewRig rig;
    QVERIFY(rig.fixture.start());
    QTableView* table = rig.openOverview();
    QVERIFY(table);
    // Return opens the current row, so there has to be one.
    table->setCurrentIndex(table->model()->index(1, ServerTableModel::Name));

    QTest::keyClick(table, Qt::Key_Return);

    auto* lamp = rig.fixture.find<StatusLamp>(u"Led"_s);
    QTRY_VERIFY2_WITH_TIMEOUT(lamp->stateText().startsWith(u"Connected to "_s + rig.address(1)),
                              qPrintable(lamp->stateText()), WaitMs);
}

void TestServersWindow::refreshAsksEveryServerAgain_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addRow("Refresh") << false;
    QTest::addRow("F5") << true;
}

void TestServersWindow::refreshAsksEveryServerAgain()
{
    QFETCH(bool, byKey);
    OverviewRig rig;
    QVERIFY(rig.fixture.start());
    QTableView* table = rig.openOverview();
    QVERIFY(table);
    auto* overview = rig.fixture.bar().findChild<ServersWindow*>();
    GameServerEmulator& alpha = *rig.fleet.servers()[0];
    // Alpha was asked when the overview opened. Once that is cleared, a request found at the end
    // belongs to the refresh made here.
    alpha.clearReceived();
    // A new spy, made after the opening refresh, so that the earlier signal can't be taken for
    // this one.
    QSignalSpy refreshed(&rig.fixture.fleet(), &ServerFleet::refreshed);

    if (byKey)
        QTest::keyClick(table, Qt::Key_F5);
    else
        overview->findChild<QPushButton*>(u"cmdRefresh"_s)->click();

    QVERIFY(refreshed.wait(WaitMs));
    QVERIFY(!alpha.received().isEmpty());
}

void TestServersWindow::barsServerIsMarkedAndSelected()
{
    OverviewRig rig;
    QVERIFY(rig.fixture.start());
    QTableView* table = rig.openOverview();
    QVERIFY(table && table->model());
    const QAbstractItemModel* model = table->model();
    // Reads the font the model gives for the name. A row that gives none yields a default font and
    // so counts as not marked.
    const auto bold = [model](int row) {
        return model->index(row, ServerTableModel::Name).data(Qt::FontRole).value<QFont>().bold();
    };
    // No row is marked yet, because the server the bar started on is not among the saved ones.
    QVERIFY(!bold(0) && !bold(1) && !bold(2));

    // The bar's own server is not saved; then it switches to Bravo while
    // another row is chosen.
    table->setCurrentIndex(table->model()->index(0, ServerTableModel::Name));
    auto* switcher = rig.fixture.find<ServerSwitcher>(QString());
    QVERIFY(switcher);
    switcher->choose(u"Bravo"_s);

    QTRY_VERIFY_WITH_TIMEOUT(bold(1), WaitMs);
    QVERIFY(!bold(0) && !bold(2));
    // The switch moved the selection too, from row 0, chosen above, to Bravo's row.
    QCOMPARE(table->currentIndex().row(), 1);
    QCOMPARE(table->model()->index(1, ServerTableModel::Name).data(Qt::ToolTipRole).toString(),
             u"The bar's server"_s);
}

void TestServersWindow::everyColumnShowsWholeAndTheSortStays()
{
    OverviewRig rig;
    QVERIFY(rig.fixture.start());
    QTableView* table = rig.openOverview();
    QVERIFY(table);
    QHeaderView* header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(ServerTableModel::Players) + 4,
                             header->height() / 2));
    const QStringList sorted = namesInOrder(table);
    QCOMPARE(sorted, QStringList({u"Charlie"_s, u"Bravo"_s, u"Alpha"_s}));

    QSignalSpy refreshed(&rig.fixture.fleet(), &ServerFleet::refreshed);
    // New answers fill the rows again, which is where a table could fall back to its first order.
    rig.fixture.fleet().refreshNow();
    QVERIFY(refreshed.wait(WaitMs));

    QCOMPARE(namesInOrder(table), sorted);
    // The cast gives both sides the same type, as QCOMPARE needs. The arrow is checked as well as
    // the rows, since one could be right without the other.
    QCOMPARE(header->sortIndicatorSection(), int(ServerTableModel::Players));
    // Every heading and cell whole: the columns need no more than the table
    // has, and none is cut.
    auto* overview = rig.fixture.bar().findChild<ServersWindow*>();
    const QRect screen = overview->screen()->availableGeometry();
    // A window whose frame reaches the right edge of the screen can't grow further. In that case
    // the columns may be wider than the table, and the check below lets them.
    const bool asWideAsItCan = overview->frameGeometry().right() >= screen.right();
    QVERIFY2(header->length() <= table->viewport()->width() || asWideAsItCan,
             qPrintable(u"%1 > %2"_s.arg(header->length()).arg(table->viewport()->width())));
    // Growing to fit the columns must not push the window, frame included, off the screen.
    QVERIFY(screen.contains(overview->frameGeometry()));
    for (int column = 0; column < ServerTableModel::ColumnCount; ++column)
        QVERIFY(header->sectionSize(column) >= header->sectionSizeHint(column));
}

void TestServersWindow::gameTypesShowByName()
{
    OverviewRig rig;
    // Set before the bar starts, so the first refresh already gets the other game's answer. Bravo
    // keeps the emulator's default, so the two rows go through different tables of names.
    rig.fleet.servers()[0]->setGame(GameDialect::quake3());
    QVERIFY(rig.fixture.start());
    QTableView* table = rig.openOverview();
    QVERIFY(table);

    // Free For All is the open-source engine's 0, Death Match the first
    // game's dm.
    QCOMPARE(cell(table, 0, ServerTableModel::GameType), u"Free For All"_s);
    QCOMPARE(cell(table, 1, ServerTableModel::GameType), u"Death Match"_s);
}

void TestServersWindow::forgetTakesEverythingOfTheServer_data()
{
    QTest::addColumn<bool>("fromOverview");
    // Serves twice: its beginning picks what is made to fail, and the whole text must turn up in
    // the error shown.
    QTest::addColumn<QString>("failure");

    QTest::addRow("from the overview") << true << QString();
    QTest::addRow("from the bar's menu") << false << QString();
    QTest::addRow("full disk") << true << u"No space left on device"_s;
    QTest::addRow("credential store refuses") << false << u"The keyring is locked"_s;
}

void TestServersWindow::forgetTakesEverythingOfTheServer()
{
    QFETCH(bool, fromOverview);
    QFETCH(QString, failure);
    OverviewRig rig;
    QTableView* table = rig.startWithOverview();
    QVERIFY(table);
    auto* overview = rig.fixture.bar().findChild<ServersWindow*>();
    const ServerAddress bravo = *ServerAddress::fromText(rig.address(1));
    saveServerPassword(bravo, u"bravo good"_s, nullptr, {});
    SettingsDocument& settings = rig.fixture.settingsDocument();
    // Gives the section a watch setting beside the host and port, so that forgetting has more to
    // remove than the address.
    QVERIFY(settings.setValue(u"SavedServer:Bravo", u"MessagesInterval", u"90"));
    QVERIFY(waitForPasswordWrites());
    if (!fromOverview) {
        // The bar's fields point at Bravo, written through before the forget.
        QSignalSpy written(&settings, &SettingsDocument::changed);
        // Setting the port is enough, as the bar's own server and Bravo share the host 127.0.0.1.
        rig.fixture.find<QLineEdit>(u"txtPort"_s)->setText(QString::number(bravo.port()));
        // This write has to be on disk before the bytes are kept below, or it would look like a
        // change made by the forget.
        QVERIFY(written.wait());
    }
    const QString path = settings.path();
    const QByteArray kept = bytesOf(path);
    // Forgetting touches two places, the settings file and the credential store. One failing row
    // breaks the first, the other the second.
    if (failure.startsWith(u"No space"))
        settings.setWriteDevice([](const QString&) { return std::make_unique<FullDisk>(); });
    else
        testCredentialStore().setRefusal(failure);
    // Kept as a starting point instead of resetting the count: the checks below expect it
    // unchanged or one higher.
    const int boxes = ErrorBox::refusalCount();

    // Has to be set before the forget is started, since the question is asked and answered within
    // that call.
    ConfirmBox::setNextAnswer({true, false});
    // The window the forget is started from, over which an error box is expected.
    QWidget* window = overview;
    if (fromOverview) {
        table->setCurrentIndex(table->model()->index(1, ServerTableModel::Name));
        overview->findChild<QPushButton*>(u"cmdForgetServer"_s)->click();
    } else {
        window = &rig.fixture.bar();
        rig.fixture.bar().findChild<ServerSwitcher*>()->forgetCurrent();
    }
    // The question names the server by its saved name even when the forget starts from the bar,
    // whose fields were given just the port.
    QCOMPARE(ConfirmBox::lastText(),
             u"Forget Bravo (%1), its watch settings and its saved password?"_s.arg(bravo.text()));

    if (failure.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(namesInOrder(table), (QStringList{u"Alpha"_s, u"Charlie"_s}),
                                  WaitMs);
        QCOMPARE(settings.sectionEntries(u"SavedServer:Bravo"), QStringList());
        // Waited for, since the password may go a little later than the section.
        QTRY_COMPARE(testCredentialStore().entry(bravo.key()), std::nullopt);
        QCOMPARE(ErrorBox::refusalCount(), boxes);
    } else {
        QTRY_COMPARE(ErrorBox::refusalCount(), boxes + 1);
        QVERIFY2(ErrorBox::lastRefusal().contains(failure), qPrintable(ErrorBox::lastRefusal()));
        QCOMPARE(ErrorBox::lastRefusalParent(), window);
        // All or nothing: whichever of the two places refuses, the section and the password must
        // both still be there. A forget that did half its work would fail one of these two checks.
        QCOMPARE(bytesOf(path), kept);
        QCOMPARE(testCredentialStore().entry(bravo.key()), u"bravo good"_s);
    }
    // Later tests find the store taking changes again.
    testCredentialStore().setRefusal({});
    useCredentialStore(&testCredentialStore());
}

// Send cmd to every saved server, Charlie silent: each answer, or why there
// is none, under its server's name.
void TestServersWindow::toAllServersShowsEachAnswerUnderItsName()
{
    OverviewRig rig;
    QVERIFY(rig.fixture.start());
    auto* console = &rig.fixture.bar().consoleWindow();
    auto* toAll = console->findChild<QCheckBox*>(u"chkAllServers"_s);
    QVERIFY(!toAll->isChecked());
    // Ticking the box asks for confirmation, so the answer is laid ready before the click.
    ConfirmBox::setNextAnswer({true, false});
    toAll->click();
    QVERIFY(toAll->isChecked());

    console->findChild<QLineEdit*>(u"txtSend"_s)->setText(u"status"_s);
    console->findChild<QPushButton*>(u"cmdSend"_s)->click();

    auto* output = console->findChild<QPlainTextEdit*>(u"txtResult"_s);
    const auto section = [&](int index) {
        const QString heading = u"== %1 (%2) ==\n"_s.arg(Names[index], rig.address(index));
        const QString text = output->toPlainText();
        const qsizetype at = text.indexOf(heading);
        // Empty while the heading is not there yet, which keeps the waits below going.
        return at < 0 ? QString() : text.sliced(at + heading.size()).section(u'\n', 0, 0);
    };
    // Charlie doesn't answer, so this waits until the console has given up on it and written a
    // reason.
    QTRY_VERIFY_WITH_TIMEOUT(!section(2).isEmpty(), WaitMs);
    // Alpha and Bravo play different maps, so an answer put under the wrong heading would fail
    // here.
    QTRY_COMPARE_WITH_TIMEOUT(section(0), u"map: "_s + rig.fleet.servers()[0]->game().maps.at(0),
                              WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(section(1), u"map: "_s + rig.fleet.servers()[1]->game().maps.at(1),
                              WaitMs);
    // The wording of the reason is left open; it just must not be another server's answer.
    QVERIFY2(!section(2).startsWith(u"map: "_s), qPrintable(section(2)));
    // The bar's own server, not saved, was not asked.
    QVERIFY(!output->toPlainText().contains(u"== 127.0.0.1:"_s));
}

// Supplies main() with an application object. The .moc file is included below because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestServersWindow)
#include "tst_servers_window.moc"
