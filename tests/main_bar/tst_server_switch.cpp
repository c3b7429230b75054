// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/deferred_write.h"
#include "settings/ini_document.h"
#include "settings/saved_password.h"
#include "tests/main_bar/bar_fixture.h"
#include "tests/support/password_writes.h"
#include "tests/support/warning_free_test.h"
#include "ui/main_bar/lamp_status.h"
#include "ui/main_bar/server_switcher.h"
#include "ui/main_bar/status_lamp.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Drives the bar's choice of saved servers against emulated game servers and a settings text made
// up for the test. A test puts its [SavedServer:...] sections into the fixture, starts the bar,
// then chooses through ServerSwitcher or types into the fields as a user would. What came of it is
// read from the widgets, from the requests an emulator received and from the bytes of the settings
// file. An emulator has to listen before the fixture is built, since its port goes into the
// section.
constexpr int WaitMs = 20000;

// Compares the end of the request alone, so whatever stands before the command in the datagram
// does not matter. The emulator's record is not cleared here: one such request since it began
// recording is enough for true.
bool readGameTypeFrom(const GameServerEmulator& server)
{
    const QList<GameServerEmulator::Received> received = server.received();
    return std::any_of(received.cbegin(), received.cend(),
                       [](const GameServerEmulator::Received& request) {
                           return request.bytes.endsWith(" g_gametype");
                       });
}

// Opened without text translation, so the \r\n line ends count in a comparison. A file that can't
// be opened gives the same empty array as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Choosing a saved server from the host field fills host, port and password
// and connects to it with a fresh read-back.
class TestServerSwitch : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareTestRun(); }
    void choosingASavedServerConnectsToIt();
    void listShowsEveryServerWholeByName();
    // Qt Test pairs this with the test of the same name by its _data ending and runs that test
    // once per row.
    void switchesAreWrittenOnceNamingTheLast_data();
    void switchesAreWrittenOnceNamingTheLast();
};

void TestServerSwitch::choosingASavedServerConnectsToIt()
{
    GameServerEmulator second;
    QVERIFY(second.listen());
    second.setPassword(u"second s3cret"_s);
    const ServerAddress address{u"127.0.0.1"_s, second.port()};
    saveServerPassword(address, u"second s3cret"_s, nullptr, {});
    // The bar is to find this password by itself at the switch, so the write has to be over before
    // the bar is started.
    QVERIFY(waitForPasswordWrites());
    BarFixture fixture(u"\r\n[SavedServer:Second ^1one]\r\nHost=127.0.0.1\r\nPort="_s +
                       QString::number(second.port()) + u"\r\nRconInterval=0\r\n"_s);
    fixture.server.setPassword(u"first s3cret"_s);
    QVERIFY(fixture.start(u"first s3cret"_s));
    // Without this the same check after the switch would prove nothing: the request could have
    // come while the bar started.
    QVERIFY(!readGameTypeFrom(second));

    // Saved as "Second ^1one" and chosen as "second ^1ONE": the name is matched whatever its
    // letter case.
    fixture.bar().findChild<ServerSwitcher*>()->choose(u"second ^1ONE"_s);
    auto* lamp = fixture.find<StatusLamp>(u"Led"_s);
    QTRY_VERIFY_WITH_TIMEOUT(lamp->stateText().startsWith(u"Connected to "_s + address.text()),
                             WaitMs);
    QCOMPARE(lamp->color(), LampStatus::BrightGreen);
    QCOMPARE(fixture.find<QLineEdit>(u"txtServer"_s)->text(), u"127.0.0.1"_s);
    QCOMPARE(fixture.find<QLineEdit>(u"txtPort"_s)->text(), QString::number(second.port()));
    QCOMPARE(fixture.find<QLineEdit>(u"txtPassword"_s)->text(), u"second s3cret"_s);
    // Not waited for: the read-back must have reached the server by the time the lamp says
    // connected.
    QVERIFY(readGameTypeFrom(second));

    // Enter in the port field goes back to the first server.
    auto* port = fixture.find<QLineEdit>(u"txtPort"_s);
    // The fields still hold the second server's port and password, so both are replaced before
    // Return connects with them.
    port->setText(QString::number(fixture.server.port()));
    fixture.find<QLineEdit>(u"txtPassword"_s)->setText(u"first s3cret"_s);
    QTest::keyClick(port, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(lamp->stateText().startsWith(u"Connected to 127.0.0.1:"_s +
                                                          QString::number(fixture.server.port())),
                             WaitMs);
}

// "Name — host:port" of each, by name whatever the file's order, in a list
// as wide as its longest entry; typing narrows it.
void TestServerSwitch::listShowsEveryServerWholeByName()
{
    // The file has Charlie, alpha, Bravo. Sorting by character code would give Bravo, Charlie,
    // alpha, so the expected alpha, Bravo, Charlie shows that neither file order nor letter case
    // decides.
    BarFixture fixture(
        u"\r\n[SavedServer:Charlie Long Name TDM]\r\nHost=203.0.113.30\r\nPort=28960\r\n"
        u"\r\n[SavedServer:alpha]\r\nHost=203.0.113.10\r\nPort=28961\r\n"
        u"\r\n[SavedServer:Bravo]\r\nHost=198.51.100.20\r\nPort=28962\r\n"_s);
    QVERIFY(fixture.start());
    fixture.bar().findChild<ServerSwitcher*>()->showList();

    auto* completer = fixture.bar().findChild<QCompleter*>(u"savedServers"_s);
    QAbstractItemView* list = completer->popup();
    QTRY_VERIFY(list->isVisible());
    QStringList shown;
    int widest = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        shown.append(list->model()->index(row, 0).data().toString());
        // Measured in the list's own font, the one the entries are drawn with.
        widest = qMax(widest, list->fontMetrics().horizontalAdvance(shown.last()));
    }
    QCOMPARE(shown, QStringList({u"alpha — 203.0.113.10:28961"_s, u"Bravo — 198.51.100.20:28962"_s,
                                 u"Charlie Long Name TDM — 203.0.113.30:28960"_s}));
    // The viewport is what is left for text once the frame and a scroll bar are taken off, so the
    // list's outer width would prove too little.
    QVERIFY2(list->viewport()->width() >= widest,
             qPrintable(u"%1 < %2"_s.arg(list->viewport()->width()).arg(widest)));

    auto* host = fixture.find<QLineEdit>(u"txtServer"_s);
    host->clear();
    // Typed key by key, because a line edit turns to its completer on a user's edits and not on
    // setText().
    QTest::keyClicks(host, u"brav"_s);
    QTRY_COMPARE(completer->completionCount(), 1);
    QCOMPARE(completer->currentCompletion(), u"Bravo 198.51.100.20:28962"_s);
}

void TestServerSwitch::switchesAreWrittenOnceNamingTheLast_data()
{
    QTest::addColumn<bool>("closing");

    QTest::addRow("two quick switches, then a pause") << false;
    QTest::addRow("the bar closed right after them") << true;
}

// What older copies and the next start read of the current server waits for
// no disk at a switch: it is written once the switching pauses, or as the
// bar closes, in one change naming the last server chosen.
void TestServerSwitch::switchesAreWrittenOnceNamingTheLast()
{
    QFETCH(bool, closing);

    GameServerEmulator alpha;
    GameServerEmulator beta;
    QVERIFY(alpha.listen());
    QVERIFY(beta.listen());
    const QString betaPort = QString::number(beta.port());
    // RconInterval stands under Beta and not under Alpha, so the 700 expected in [Server] at the
    // end tells whose settings were written.
    BarFixture fixture(u"\r\n[SavedServer:Alpha]\r\nHost=127.0.0.1\r\nPort="_s +
                           QString::number(alpha.port()) +
                           u"\r\n[SavedServer:Beta]\r\nHost=127.0.0.1\r\nPort="_s + betaPort +
                           u"\r\nRconInterval=700\r\n"_s,
                       FixtureTime::Manual);
    QVERIFY(fixture.start());
    SettingsDocument& settings = fixture.settingsDocument();
    // Taken after start(), as the spy is, so that nothing written while starting counts as a write
    // of the switches.
    const QByteArray before = fileBytes(settings.path());
    QSignalSpy writes(&settings, &SettingsDocument::changed);

    auto* switcher = fixture.bar().findChild<ServerSwitcher*>();
    switcher->choose(u"Alpha"_s);
    switcher->choose(u"Beta"_s);
    // The fleet is on Beta at once, while the file is still as it was: the switch happens in
    // memory first.
    QCOMPARE(fixture.fleet().current().serverAddress().port(), beta.port());
    QCOMPARE(fileBytes(settings.path()), before);
    QVERIFY(writes.isEmpty());

    // Closing has to write before close() returns, as nothing waits for it here. The other row
    // lets the pause run out, with 100 on top as leeway.
    if (closing)
        fixture.bar().close();
    else
        BAR_TRY_VERIFY(fixture, !writes.isEmpty(), int(DeferredWrite::Pause.count()) + 100);
    // Two switches, one change: a write for each would count 2.
    QCOMPARE(writes.count(), 1);
    // Parsed from the bytes on disk and not asked of the settings object, which could hold values
    // not yet written. Both servers have the same host, so it is the port that tells Beta from
    // Alpha.
    const IniDocument written(QString::fromLatin1(fileBytes(settings.path())));
    QCOMPARE(written.value(u"Server", u"ServerIP"), u"127.0.0.1"_s);
    QCOMPARE(written.value(u"Server", u"ServerPort"), betaPort);
    QCOMPARE(written.value(u"Server", u"RconInterval"), u"700"_s);
}

QTEST_MAIN(TestServerSwitch)
#include "tst_server_switch.moc"
