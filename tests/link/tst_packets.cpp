// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/packets.h"
#include "tests/support/warning_free_test.h"
#include "tests/support/wire_bytes.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPackets : public WarningFreeTest {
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

    auto row = [](const char* name, const QByteArray& packet, const char* text) {
        QTest::addRow("%s", name) << packet << wire(text);
    };
    row("a command after the password", Packets::build(u"s3cret", u"serverinfo"),
        R"(rcon "s3cret" serverinfo)");
    row("empty password keeps both quotes", Packets::build(u"", u"map_restart"),
        R"(rcon "" map_restart)");
    row("password inserted as typed", Packets::build(u" a\"b ", u"map_restart"),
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
    QCOMPARE(Packets::build(u"", QString(u"say " + text)), rconDatagram("", "say " + wire));
}

QTEST_GUILESS_MAIN(TestPackets)
#include "tst_packets.moc"
