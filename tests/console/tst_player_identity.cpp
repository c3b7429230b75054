// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/console/console_rig.h"
#include "tests/support/warning_free_test.h"
#include "fleet/action_log_file.h"

#include <QButtonGroup>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QList<GameServerEmulator::Player> SniperOnThree{
    {0, 12, u"48"_s, u"1"_s, u"Big Bob"_s, 0, u"198.51.100.23:28960"_s, 31337, 25000},
    {3, 7, u"400"_s, u"2"_s, u"^1Sniper ^7Wolf"_s, 50, u"203.0.113.40:28960"_s, 6597, 5000},
};

// The action log is one file for every test program of the run.
QStringList logLines()
{
    QFile file(ActionLogFile::standardPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n')
                                          : QStringList();
}

} // namespace

// A removal acts on the player the table showed, whoever asks for it: the
// console's buttons and the ping watch alike.
class TestPlayerIdentity : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void aReusedClientNumberIsRefused();
    void aLostPingKickIsNotLogged();
};

void TestPlayerIdentity::aReusedClientNumberIsRefused()
{
    ConsoleRig rig;
    rig.emulator.setPlayers(SniperOnThree);
    QVERIFY(rig.start());
    auto* table = rig.control<QTreeWidget>(u"lstvServer"_s);
    rig.control<QPushButton>(u"cmdPlayers"_s)->click();
    QTRY_COMPARE_WITH_TIMEOUT(table->topLevelItemCount(), 2, ConsoleRig::ReplyTimeoutMs);
    table->setCurrentItem(table->topLevelItem(1));
    // Sniper left, and Tony got client 3.
    QList<GameServerEmulator::Player> tonyOnThree = SniperOnThree;
    tonyOnThree[1].name = u"Tony"_s;
    rig.emulator.setPlayers(tonyOnThree);
    rig.emulator.clearReceived();

    rig.control<QButtonGroup>(u"cmdUserCommand"_s)->button(0)->click();

    auto* output = rig.control<QPlainTextEdit>(u"txtResult"_s);
    QTRY_VERIFY_WITH_TIMEOUT(output->toPlainText().contains(
                                 u"clientkick: that client is now Tony; read the players again"_s),
                             ConsoleRig::ReplyTimeoutMs);
    // Only the fresh table was asked for: Tony was never kicked.
    QCOMPARE(rig.receivedBeforeMarker(), QList<QByteArray>{rconPacket("status")});
    QCOMPARE(rig.emulator.players().size(), 2);
    QVERIFY(!rig.control<QPlainTextEdit>(u"txtLog"_s)->toPlainText().contains(u"Admin kick"_s));
    QVERIFY(logLines().filter(rig.logSuffix()).isEmpty());
}

void TestPlayerIdentity::aLostPingKickIsNotLogged()
{
    ConsoleRig rig;
    rig.emulator.setPlayers(SniperOnThree);
    QVERIFY(rig.start());
    // The first kick is lost on its way: the server never hears it.
    int kicks = 0;
    connect(&rig.emulator, &GameServerEmulator::datagramReceived, this,
            [&](const GameServerEmulator::Received& datagram) {
                const bool kick = datagram.bytes.endsWith("clientkick 3");
                rig.emulator.setSilent(kick && ++kicks == 1);
            });
    rig.watchPingsQuickly();

    auto* log = rig.control<QPlainTextEdit>(u"txtLog"_s);
    QTRY_VERIFY_WITH_TIMEOUT(log->toPlainText().contains(u"] Ping kick: "_s),
                             4 * ServerSession::AnswerWaitMs);
    rig.watch->setPingWatchSettings({});

    // Two kicks went out and one was carried out: that one is logged, once.
    QCOMPARE(kicks, 2);
    QCOMPARE(rig.emulator.players().size(), 1);
    QCOMPARE(log->toPlainText().count(u"] Ping kick: Sniper Wolf"_s), 1);
    QCOMPARE(logLines().filter(u"] Ping kick: Sniper Wolf"_s + rig.logSuffix()).size(), 1);
}

QTEST_MAIN(TestPlayerIdentity)
#include "tst_player_identity.moc"
