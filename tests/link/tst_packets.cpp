// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/packets.h"
#include "tests/support/wire_bytes.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPackets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void catalogue_data();
    void catalogue();
    void encoding_data();
    void encoding();
};

void TestPackets::catalogue_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QByteArray>("expected");

    const QString pw = u"s3cret"_s;
    auto row = [](const char* name, const QByteArray& packet, const char* text) {
        QTest::addRow("%s", name) << packet << wire(text);
    };
    row("free command", Packets::freeCommand(pw, u"serverinfo"), R"(rcon "s3cret" serverinfo)");
    row("say", Packets::say(pw, u"hello all"), R"(rcon "s3cret" say hello all)");
    row("player list", Packets::playerList(pw), R"(rcon "s3cret" status)");
    row("kick", Packets::kickPlayer(pw, u"3"), R"(rcon "s3cret" clientkick 3)");
    row("dump", Packets::dumpPlayer(pw, u"Big Bob"), R"(rcon "s3cret" dumpuser "Big Bob")");
    row("ban", Packets::banPlayer(pw, u"7"), R"(rcon "s3cret" banclient 7)");
    row("temp ban", Packets::tempBanPlayer(pw, u"12"), R"(rcon "s3cret" tempbanclient 12)");
    row("screenshot of client 0 asks for slot 1", Packets::screenshotPlayer(pw, u"0"),
        R"(rcon "s3cret" PB_SV_GetSs 1)");
    row("screenshot of client 11", Packets::screenshotPlayer(pw, u"11"),
        R"(rcon "s3cret" PB_SV_GetSs 12)");
    row("screenshot of a negative client number", Packets::screenshotPlayer(pw, u"-5"),
        R"(rcon "s3cret" PB_SV_GetSs -4)");
    row("screenshots of all", Packets::screenshotAllPlayers(pw), R"(rcon "s3cret" pb_sv_getss)");
    row("change map", Packets::changeMap(pw, u"mp_carentan"), R"(rcon "s3cret" map "mp_carentan")");
    row("set game type", Packets::setGameType(pw, u"bel"), R"(rcon "s3cret" g_gametype "bel")");
    row("map restart", Packets::mapRestart(pw), R"(rcon "s3cret" map_restart)");
    row("kill cam off", Packets::setKillCam(pw, 0), R"(rcon "s3cret" scr_killcam "0")");
    row("free look on", Packets::setFreeLook(pw, 1), R"(rcon "s3cret" scr_freelook "1")");
    row("enemy spectate on", Packets::setSpectateEnemy(pw, 1),
        R"(rcon "s3cret" scr_spectateenemy "1")");
    row("friendly fire", Packets::setFriendlyFire(pw, u"2"),
        R"(rcon "s3cret" scr_friendlyfire "2")");
    row("team balance", Packets::setTeamBalance(pw, u"0"), R"(rcon "s3cret" scr_teambalance "0")");
    row("set limit", Packets::setLimit(pw, u"scr_sd_graceperiod", u"15"),
        R"(rcon "s3cret" scr_sd_graceperiod "15")");
    row("set limit to empty", Packets::setLimit(pw, u"scr_dm_timelimit", u""),
        R"(rcon "s3cret" scr_dm_timelimit "")");
    row("read variable", Packets::readVariable(pw, u"g_gametype"), R"(rcon "s3cret" g_gametype)");
    row("read status", Packets::readStatus(pw), R"(rcon "s3cret" status)");
    row("empty password keeps both quotes", Packets::mapRestart(u""), R"(rcon "" map_restart)");
    row("password inserted as typed", Packets::mapRestart(u" a\"b "),
        R"(rcon " a"b " map_restart)");
}

void TestPackets::catalogue()
{
    QFETCH(QByteArray, packet);
    QFETCH(QByteArray, expected);
    QCOMPARE(packet, expected);
}

void TestPackets::encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("wire");

    QTest::addRow("latin-1 letters are one byte each")
        << u"Jürgen ÿ"_s << QByteArray("J\xFCrgen \xFF");
    QTest::addRow("control characters pass") << u"a\tb\x01"_s << QByteArray("a\tb\x01");
    QTest::addRow("outside latin-1 becomes ?") << u"Łódź"_s
                                               << QByteArray("?\xF3"
                                                             "d?");
    QTest::addRow("a surrogate pair is one character") << u"a😀b"_s << QByteArray("a?b");
}

void TestPackets::encoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, wire);
    QCOMPARE(Packets::encodeWire(text), wire);
    QCOMPARE(Packets::say(u"", text), rconDatagram("", "say " + wire));
}

QTEST_GUILESS_MAIN(TestPackets)
#include "tst_packets.moc"
