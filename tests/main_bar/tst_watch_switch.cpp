// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/saved_password.h"
#include "tests/main_bar/bar_fixture.h"
#include "tests/support/password_writes.h"
#include "tests/support/warning_free_test.h"
#include "ui/console/console_window.h"
#include "ui/main_bar/server_switcher.h"
#include "ui/main_bar/status_lamp.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int WaitMs = 20000;

qsizetype countEndingWith(const QList<QByteArray>& requests, const QByteArray& end)
{
    return std::count_if(requests.cbegin(), requests.cend(),
                         [&](const QByteArray& request) { return request.endsWith(end); });
}

// What server got on the session's status channel.
QList<QByteArray> statusRequestsOf(const GameServerEmulator& server, const ServerSession& session)
{
    const quint16 port = session.channels().localPort(ServerChannels::Channel::Status);
    QList<QByteArray> requests;
    for (const GameServerEmulator::Received& datagram : server.received()) {
        if (datagram.senderPort == port)
            requests.append(datagram.bytes);
    }
    return requests;
}

QList<QByteArray> allRequestsOf(const GameServerEmulator& server)
{
    QList<QByteArray> requests;
    for (const GameServerEmulator::Received& datagram : server.received())
        requests.append(datagram.bytes);
    return requests;
}

QString savedServer(const QString& name, quint16 port, const QString& watch)
{
    return u"[SavedServer:"_s + name + u"]\r\nHost=127.0.0.1\r\nPort="_s + QString::number(port) +
           u"\r\nRconInterval=0\r\n"_s + watch;
}

} // namespace

// Switching servers from the bar shows the other server's watch: the old
// server's goes on, the new one's runs as it was left, and the watch's
// windows and the mark show the new one's.
class TestWatchSwitch : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareTestRun(); }
    void eachServerRunsItsOwnWatch();
};

void TestWatchSwitch::eachServerRunsItsOwnWatch()
{
    GameServerEmulator beta;
    QVERIFY(beta.listen());
    beta.setPassword(u"beta s3cret"_s);
    saveServerPassword({u"127.0.0.1"_s, beta.port()}, u"beta s3cret"_s, nullptr, {});
    QVERIFY(waitForPasswordWrites());
    // Alpha, the current server, says its lines; Beta only watches pings,
    // warning at most, less often than Alpha speaks.
    BarFixture fixture(u"[Messages]\r\nOn=1\r\nInterval=30\r\n"_s +
                       savedServer(u"Alpha"_s, 0, u"MessagesOn=1\r\nMessagesInterval=30\r\n"_s) +
                       savedServer(u"Beta"_s, beta.port(),
                                   u"MessagesOn=0\r\nPingWatchOn=1\r\nPingWatchInterval=60\r\n"
                                   "PingWatchMaxPing=999\r\nPingWatchWarnOnly=1\r\n"_s));
    const GameServerEmulator& alpha = fixture.server;
    fixture.server.setPassword(u"alpha s3cret"_s);
    QVERIFY(fixture.start(u"alpha s3cret"_s));
    SettingsDocument& file = fixture.settingsDocument();
    // The fixture's file names Alpha's port only once the server listens.
    QVERIFY(file.setValue(u"SavedServer:Alpha", u"Port", QString::number(alpha.port())));
    ServerWatch& watch = fixture.serverWatch();
    watch.setPhrases({u"Play fair"_s});
    // Every server's watch runs on the same short seconds.
    for (ServerLink* link : fixture.fleet().links())
        link->watch().setSecondLength(10ms);
    // 30 s become 300 ms, 60 s 600 ms.
    watch.setSecondLength(10ms);

    ConsoleWindow& console = fixture.bar().consoleWindow();
    for (const QString& button : {u"cmdMessages"_s, u"cmdPingWatch"_s})
        console.findChild<QPushButton*>(button)->click();
    const auto* messagesOn = fixture.find<QCheckBox>(u"chkMessagesOn"_s);
    const auto* pingWatchOn = fixture.find<QCheckBox>(u"chkPingWatchOn"_s);
    const auto* pingInterval = fixture.find<QSpinBox>(u"spnPingInterval"_s);
    const auto* mark = fixture.find<QLabel>(u"lblWatchMark"_s);
    auto* lamp = fixture.find<StatusLamp>(u"Led"_s);
    auto* switcher = fixture.bar().findChild<ServerSwitcher*>();
    QTRY_VERIFY_WITH_TIMEOUT(countEndingWith(allRequestsOf(alpha), " say Play fair") >= 1, WaitMs);
    QVERIFY(messagesOn->isChecked());
    QCOMPARE(mark->toolTip(), u"Running: messages"_s);

    switcher->choose(u"Beta"_s);
    QTRY_VERIFY_WITH_TIMEOUT(
        lamp->stateText().startsWith(u"Connected to 127.0.0.1:"_s + QString::number(beta.port())),
        WaitMs);
    // Two checks of Beta's pings take longer than Alpha's lines would:
    // none of them is said on Beta.
    QTRY_VERIFY_WITH_TIMEOUT(
        countEndingWith(statusRequestsOf(beta, fixture.session()), " status") >= 2, WaitMs);
    QCOMPARE(countEndingWith(allRequestsOf(beta), " say Play fair"), 0);
    QVERIFY(!messagesOn->isChecked());
    QVERIFY(pingWatchOn->isChecked());
    QCOMPARE(pingInterval->value(), 60);
    QCOMPARE(mark->toolTip(), u"Running: ping watch"_s);
    QCOMPARE(file.value(u"Messages", u"On"), u"0"_s);
    QCOMPARE(file.value(u"PingWatch", u"On"), u"1"_s);
    QCOMPARE(file.value(u"SavedServer:Alpha", u"MessagesOn"), u"1"_s);

    switcher->choose(u"Alpha"_s);
    QTRY_VERIFY_WITH_TIMEOUT(
        lamp->stateText().startsWith(u"Connected to 127.0.0.1:"_s + QString::number(alpha.port())),
        WaitMs);
    const qsizetype said = countEndingWith(allRequestsOf(alpha), " say Play fair");
    const qsizetype checked =
        countEndingWith(statusRequestsOf(alpha, fixture.session()), " status");
    // Three lines take longer than a check of Beta's would: none comes.
    QTRY_VERIFY_WITH_TIMEOUT(countEndingWith(allRequestsOf(alpha), " say Play fair") >= said + 3,
                             WaitMs);
    QCOMPARE(countEndingWith(statusRequestsOf(alpha, fixture.session()), " status"), checked);
    QVERIFY(messagesOn->isChecked());
    QVERIFY(!pingWatchOn->isChecked());
    QCOMPARE(pingInterval->value(), 30);
    QCOMPARE(mark->toolTip(), u"Running: messages"_s);
    QCOMPARE(file.value(u"Messages", u"On"), u"1"_s);
    QCOMPARE(file.value(u"PingWatch", u"On"), u"0"_s);
    QCOMPARE(file.value(u"SavedServer:Beta", u"PingWatchOn"), u"1"_s);
}

QTEST_MAIN(TestWatchSwitch)
#include "tst_watch_switch.moc"
