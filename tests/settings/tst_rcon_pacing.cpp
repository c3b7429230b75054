// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/rcon_pacing.h"
#include "settings/settings_document.h"
#include "tests/support/warning_free_test.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestRconPacing : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void readsPacing_data();
    void readsPacing();
};

void TestRconPacing::readsPacing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<RconPacing>("pacing");

    const QByteArray server = "[Server]\nServerIP=192.0.2.10\n";
    // Left out, the pace is the game profile's.
    QTest::addRow("no file: the profile's pace") << QByteArray() << RconPacing{};
    QTest::addRow("absent keys: the profile's pace") << server << RconPacing{};
    QTest::addRow("open-source engine") << server + "RconBurst=10\nRconInterval=1000\n"
                                        << RconPacing{10, 1000};
    QTest::addRow("only the burst") << server + "RconBurst=10\n" << RconPacing{10, {}};
    QTest::addRow("unpaced, keys in other case")
        << QByteArray("[server]\nrconburst=5\nrconinterval=0\n") << RconPacing{5, 0};
    QTest::addRow("bounds") << server + "RconBurst=100\nRconInterval=10000\n"
                            << RconPacing{100, 10000};
    QTest::addRow("out of range: the profile's pace")
        << QByteArray("[Server]\nRconBurst=0\nRconInterval=10001\n") << RconPacing{};
    QTest::addRow("not whole numbers: the profile's pace")
        << QByteArray("[Server]\nRconBurst=2.5\nRconInterval=fast\n") << RconPacing{};
    QTest::addRow("empty and negative: the profile's pace")
        << QByteArray("[Server]\nRconBurst=\nRconInterval=-1\n") << RconPacing{};
    QTest::addRow("overflow and hex: the profile's pace")
        << QByteArray("[Server]\nRconBurst=99999999999999999999\nRconInterval=0x10\n")
        << RconPacing{};
}

void TestRconPacing::readsPacing()
{
    QFETCH(QByteArray, file);
    QFETCH(RconPacing, pacing);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"ravlo.ini"_s);
    if (!file.isEmpty()) {
        QFile output(path);
        QVERIFY(output.open(QIODevice::WriteOnly));
        output.write(file);
    }

    SettingsDocument settings(path);
    const RconPacing read = readRconPacing(settings);

    QCOMPARE(read.burst, pacing.burst);
    QCOMPARE(read.intervalMs, pacing.intervalMs);
    // Reading never writes.
    QFile input(path);
    QCOMPARE(input.open(QIODevice::ReadOnly), !file.isEmpty());
    if (input.isOpen())
        QCOMPARE(input.readAll(), file);
}

QTEST_GUILESS_MAIN(TestRconPacing)
#include "tst_rcon_pacing.moc"
