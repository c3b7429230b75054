// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "settings/deferred_write.h"
#include "settings/saved_server.h"
#include "settings/saved_servers.h"
#include "settings/settings_document.h"
#include "tests/support/manual_clock.h"
#include "tests/support/warning_free_test.h"
#include "watch/server_watch.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray Servers = "[SavedServer:Alpha]\r\nHost=10.0.0.1\r\nPort=28960\r\n"
                           "[SavedServer:Beta]\r\nHost=10.0.0.2\r\nPort=28960\r\n"
                           "PingWatchOn=1\r\nPingWatchInterval=60\r\n"
                           "[SavedServer:Gamma]\r\nHost=10.0.0.3\r\nPort=28960\r\n";
const QString Alpha = u"10.0.0.1:28960"_s;
const QString Beta = u"10.0.0.2:28960"_s;
const QString Gamma = u"10.0.0.3:28960"_s;

// A fleet whose links never connect, over a settings file of the test's
// own: what the tests look at is what the file holds.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Rig {
    explicit Rig(const QByteArray& bytes)
        : written(writeFile(path, bytes))
    {}

    QByteArray bytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QString path = folder.filePath(u"ravlo.ini"_s);
    // The watch of the server the windows show.
    ServerWatch& watch() { return fleet.current().watch(); }
    void switchTo(const QString& address)
    {
        const qsizetype colon = address.lastIndexOf(u':');
        fleet.switchTo(address.left(colon), address.mid(colon + 1));
    }

    // Past the pause the settings wait for before they are written.
    void passPause() { clock.advance(DeferredWrite::Pause.count()); }

    // Before the watches, which read the file as they start.
    bool written;
    ManualClock clock;
    SettingsDocument settings{path, nullptr, clock};
    ServerFleet fleet{settings};
};

} // namespace

// Each saved server keeps its own watch settings, and its watch runs
// whichever server the windows show; older copies of the program keep
// reading the current server's.
class TestWatchPerServer : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void eachServerComesBackAsLeft();
    void serverWithoutItsOwnStartsOff_data();
    void serverWithoutItsOwnStartsOff();
    void forgottenServerIsNotWrittenAgain();
    void renamedServerKeepsItsOwn();
    void changeGoesToTheCurrentAndItsOwnOnly();
    void olderFileKeptByteForByte();
};

void TestWatchPerServer::eachServerComesBackAsLeft()
{
    Rig rig("[Server]\r\nServerIP=10.0.0.1\r\nServerPort=28960\r\n"
            "[Messages]\r\nOn=1\r\nInterval=30\r\n" +
            Servers);
    QVERIFY(rig.written);
    QSignalSpy switched(&rig.fleet, &ServerFleet::currentChanged);
    ServerWatch& alpha = rig.watch();
    QVERIFY(alpha.messagesRunning());

    rig.switchTo(Beta);
    QCOMPARE(switched.count(), 1);
    // Alpha's goes on while the windows show Beta.
    QVERIFY(alpha.messagesRunning());
    QVERIFY(!rig.watch().messagesRunning());
    QVERIFY(rig.watch().pingWatchRunning());
    QCOMPARE(rig.watch().pingWatchSettings().intervalSeconds, 60);
    // The current server's entries are Beta's now; Alpha keeps the ones it
    // had while current in its own section; Beta's and Gamma's stay as
    // they were.
    rig.passPause();
    QCOMPARE(rig.bytes(), QByteArray("[Server]\r\nServerIP=10.0.0.1\r\nServerPort=28960\r\n"
                                     "[Messages]\r\nOn=0\r\nInterval=30\r\nShuffled=0\r\n"
                                     "[SavedServer:Alpha]\r\nHost=10.0.0.1\r\nPort=28960\r\n"
                                     "MessagesOn=1\r\nMessagesInterval=30\r\nMessagesShuffled=0\r\n"
                                     "PingWatchOn=0\r\nPingWatchMinPing=0\r\n"
                                     "PingWatchMaxPing=250\r\nPingWatchChecks=3\r\n"
                                     "PingWatchInterval=30\r\nPingWatchWarnOnly=0\r\n"
                                     "PingWatchWarning=^3{name}^7, your ping is too high "
                                     "({ping} ms)\r\nPingWatchExempt=\r\n"
                                     "[SavedServer:Beta]\r\nHost=10.0.0.2\r\nPort=28960\r\n"
                                     "PingWatchOn=1\r\nPingWatchInterval=60\r\n"
                                     "[SavedServer:Gamma]\r\nHost=10.0.0.3\r\nPort=28960\r\n"
                                     "\r\n[PingWatch]\r\nOn=1\r\nMinPing=0\r\nMaxPing=250\r\n"
                                     "Checks=3\r\nInterval=60\r\nWarnOnly=0\r\n"
                                     "Warning=^3{name}^7, your ping is too high ({ping} ms)\r\n"
                                     "Exempt=\r\n"));

    rig.switchTo(Alpha);
    QVERIFY(rig.watch().messagesRunning());
    QVERIFY(!rig.watch().pingWatchRunning());
    QCOMPARE(rig.watch().messageSettings(), (MessageSettings{true, 30, false}));
    QCOMPARE(rig.watch().pingWatchSettings().intervalSeconds, 30);
    const SettingsDocument& file = rig.settings;
    QCOMPARE(file.value(u"Messages", u"On"), u"1"_s);
    QCOMPARE(file.value(u"PingWatch", u"On"), u"0"_s);
    QCOMPARE(file.value(u"SavedServer:Beta", u"PingWatchOn"), u"1"_s);
    QCOMPARE(file.value(u"SavedServer:Beta", u"PingWatchInterval"), u"60"_s);
    QCOMPARE(file.sectionEntries(u"SavedServer:Gamma"),
             (QStringList{u"Host=10.0.0.3"_s, u"Port=28960"_s}));
}

void TestWatchPerServer::serverWithoutItsOwnStartsOff_data()
{
    QTest::addColumn<QString>("address");

    QTest::addRow("saved, no watch settings") << Gamma;
    QTest::addRow("not saved") << u"10.0.0.9:28960"_s;
}

void TestWatchPerServer::serverWithoutItsOwnStartsOff()
{
    QFETCH(QString, address);

    Rig rig("[Server]\r\nServerIP=10.0.0.1\r\nServerPort=28960\r\n"
            "[Messages]\r\nOn=1\r\nInterval=45\r\n"
            "[PingWatch]\r\nOn=1\r\nMaxPing=180\r\nExempt=\"Admin\"\r\n" +
            Servers);
    ServerWatch& alpha = rig.watch();

    rig.switchTo(address);
    QVERIFY(!rig.watch().messagesRunning());
    QVERIFY(!rig.watch().pingWatchRunning());
    QVERIFY(alpha.messagesRunning());
    QVERIFY(alpha.pingWatchRunning());
    // Off, in the settings last used: one click starts it as it ran before.
    QCOMPARE(rig.watch().messageSettings(), (MessageSettings{false, 45, false}));
    QCOMPARE(rig.watch().pingWatchSettings().maxPing, 180);
    QCOMPARE(rig.watch().pingWatchSettings().exemptNames, QStringList{u"Admin"_s});
    QCOMPARE(rig.settings.sectionEntries(u"SavedServer:Gamma"),
             (QStringList{u"Host=10.0.0.3"_s, u"Port=28960"_s}));

    rig.switchTo(Alpha);
    QVERIFY(rig.watch().messagesRunning());
    QVERIFY(rig.watch().pingWatchRunning());
    QCOMPARE(rig.settings.value(u"Messages", u"On"), u"1"_s);
    QCOMPARE(rig.settings.value(u"PingWatch", u"On"), u"1"_s);
    QCOMPARE(rig.settings.value(u"SavedServer:Gamma", u"MessagesOn").has_value(), address == Gamma);
}

void TestWatchPerServer::forgottenServerIsNotWrittenAgain()
{
    Rig rig("[Server]\r\nServerIP=10.0.0.1\r\nServerPort=28960\r\n"
            "[Messages]\r\nOn=1\r\n" +
            Servers);
    QVERIFY(SavedServers::remove(rig.settings, u"Alpha").made);

    rig.switchTo(Beta);
    QVERIFY(!rig.settings.sectionNames().contains(u"SavedServer:Alpha"_s, Qt::CaseInsensitive));
}

void TestWatchPerServer::renamedServerKeepsItsOwn()
{
    Rig rig("[Server]\r\nServerIP=10.0.0.1\r\nServerPort=28960\r\n"
            "[Messages]\r\nOn=1\r\nInterval=30\r\n" +
            Servers);
    rig.switchTo(Beta);
    QVERIFY(SavedServers::rename(rig.settings, u"Alpha", u"Delta"_s).made);

    rig.switchTo(Alpha);
    QVERIFY(rig.watch().messagesRunning());
    QCOMPARE(rig.watch().messageSettings(), (MessageSettings{true, 30, false}));
    QCOMPARE(rig.settings.value(u"SavedServer:Delta", u"MessagesOn"), u"1"_s);
}

void TestWatchPerServer::changeGoesToTheCurrentAndItsOwnOnly()
{
    Rig rig("; kept\r\n[Server]\r\nServerIP=10.0.0.2\r\nServerPort=28960\r\n"
            "[PingWatch]\r\nOn=1\r\nInterval=60\r\n" +
            Servers);
    QVERIFY(rig.watch().pingWatchRunning());

    PingWatchSettings changed = rig.watch().pingWatchSettings();
    changed.maxPing = 300;
    rig.watch().setPingWatchSettings(changed);
    // Beta's own entries beside the current server's; nothing else moves.
    const QByteArray warning = "^3{name}^7, your ping is too high ({ping} ms)";
    rig.passPause();
    QCOMPARE(
        rig.bytes(),
        QByteArray("; kept\r\n[Server]\r\nServerIP=10.0.0.2\r\nServerPort=28960\r\n"
                   "[PingWatch]\r\nOn=1\r\nInterval=60\r\nMinPing=0\r\nMaxPing=300\r\nChecks=3\r\n"
                   "WarnOnly=0\r\nWarning=" +
                   warning +
                   "\r\nExempt=\r\n"
                   "[SavedServer:Alpha]\r\nHost=10.0.0.1\r\nPort=28960\r\n"
                   "[SavedServer:Beta]\r\nHost=10.0.0.2\r\nPort=28960\r\n"
                   "PingWatchOn=1\r\nPingWatchInterval=60\r\nPingWatchMinPing=0\r\n"
                   "PingWatchMaxPing=300\r\nPingWatchChecks=3\r\nPingWatchWarnOnly=0\r\n"
                   "PingWatchWarning=" +
                   warning +
                   "\r\nPingWatchExempt=\r\n"
                   "[SavedServer:Gamma]\r\nHost=10.0.0.3\r\nPort=28960\r\n"));
}

void TestWatchPerServer::olderFileKeptByteForByte()
{
    // As an older copy left it: one server, its watch in the sections of
    // its own, a comment and a hand-made spelling.
    const QByteArray older = "[Server]\r\nServerIP=10.0.0.1\r\nServerPort=28960\r\n"
                             "; the lines\r\n[messages]\r\non=1\r\nInterval=60\r\n"
                             "[PingWatch]\r\nOn=1\r\nWarnOnly=1\r\nExempt=\"Admin\", \"Bob\"\r\n";
    Rig rig(older);
    QVERIFY(rig.watch().messagesRunning());
    QVERIFY(rig.watch().pingWatchRunning());
    QVERIFY(rig.watch().pingWatchSettings().warnOnly);
    QCOMPARE(rig.bytes(), older);

    // Reconnecting to the same server is no switch: nothing is written.
    rig.switchTo(u"10.0.0.1:28960"_s);
    QCOMPARE(rig.bytes(), older);

    MessageSettings changed = rig.watch().messageSettings();
    changed.intervalSeconds = 90;
    rig.watch().setMessageSettings(changed);
    rig.passPause();
    QCOMPARE(rig.bytes(),
             QByteArray(older).replace("Interval=60\r\n", "Interval=90\r\nShuffled=0\r\n"));
}

QTEST_GUILESS_MAIN(TestWatchPerServer)
#include "tst_watch_per_server.moc"
