// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/rcon_refusal.h"
#include "tests/support/warning_free_test.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestRconRefusal : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void refusalIn_data();
    void refusalIn();
};

void TestRconRefusal::refusalIn_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<RconRefusal>("refusal");

    QTest::addRow("wrong password") << u"Bad rconpassword."_s << RconRefusal::BadPassword;
    QTest::addRow("wrong password, upper case, with line feed")
        << u"BAD RCONPASSWORD.\n"_s << RconRefusal::BadPassword;
    QTest::addRow("wrong password, spaces around")
        << u"  bad RconPassword.  \n"_s << RconRefusal::BadPassword;
    QTest::addRow("no password set")
        << u"No rconpassword set on the server."_s << RconRefusal::NoPasswordSet;
    QTest::addRow("no password set, mixed case")
        << u"no RconPassword SET on the Server.\n"_s << RconRefusal::NoPasswordSet;
    QTest::addRow("whole datagram, header first")
        << u"\xFF\xFF\xFF\xFFprint\nBad rconpassword.\n"_s << RconRefusal::BadPassword;
    QTest::addRow("whole datagram, mixed case")
        << u"\xFF\xFF\xFF\xFFprint\nNO RCONPASSWORD SET ON THE SERVER.\n"_s
        << RconRefusal::NoPasswordSet;
    QTest::addRow("header only") << u"\xFF\xFF\xFF\xFFprint\n"_s << RconRefusal::None;
    QTest::addRow("\"print\" line without the out-of-band bytes")
        << u"print\nno RconPassword SET on the Server.\n"_s << RconRefusal::None;
    QTest::addRow("echoed say") << u"console: Bad rconpassword.\n"_s << RconRefusal::None;
    QTest::addRow("words on a later line")
        << u"map: mp_harbor\nBad rconpassword.\n"_s << RconRefusal::None;
    QTest::addRow("words and more on the line")
        << u"Bad rconpassword. Try again\n"_s << RconRefusal::None;
    QTest::addRow("variable answer")
        << u"\"scr_killcam\" is:\"1^7\" default:\"1^7\""_s << RconRefusal::None;
    QTest::addRow("status answer") << u"map: mp_harbor"_s << RconRefusal::None;
    QTest::addRow("without the full stop") << u"Bad rconpassword"_s << RconRefusal::None;
    QTest::addRow("empty") << QString() << RconRefusal::None;
}

void TestRconRefusal::refusalIn()
{
    QFETCH(QString, answer);
    QFETCH(RconRefusal, refusal);
    QCOMPARE(::refusalIn(answer), refusal);
}

QTEST_APPLESS_MAIN(TestRconRefusal)
#include "tst_rcon_refusal.moc"
