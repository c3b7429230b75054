// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/rcon_pacing.h"
#include "settings/settings_document.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestRconPacing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsPacing_data();
    void readsPacing();
};

void TestRconPacing::readsPacing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<RconPacing>("pacing");
    QTest::addColumn<QByteArray>("fileAfterwards");

    const QByteArray server = "[Server]\nServerIP=192.0.2.10\n";
    QTest::addRow("no file: defaults written")
        << QByteArray() << RconPacing{1, 500}
        << QByteArray("[Server]\nRconBurst=1\nRconInterval=500\n");
    QTest::addRow("absent keys: defaults written after the others")
        << server << RconPacing{1, 500} << server + "RconBurst=1\nRconInterval=500\n";
    QTest::addRow("open-source engine")
        << server + "RconBurst=10\nRconInterval=1000\n"
        << RconPacing{10, 1000} << server + "RconBurst=10\nRconInterval=1000\n";
    QTest::addRow("unpaced, keys in other case")
        << QByteArray("[server]\nrconburst=5\nrconinterval=0\n") << RconPacing{5, 0}
        << QByteArray("[server]\nrconburst=5\nrconinterval=0\n");
    QTest::addRow("bounds") << server + "RconBurst=100\nRconInterval=10000\n"
                            << RconPacing{100, 10000}
                            << server + "RconBurst=100\nRconInterval=10000\n";
    const QByteArray bad = "[Server]\nRconBurst=0\nRconInterval=10001\n";
    QTest::addRow("out of range: defaults, file kept") << bad << RconPacing{1, 500} << bad;
    const QByteArray notWhole = "[Server]\nRconBurst=2.5\nRconInterval=fast\n";
    QTest::addRow("not whole numbers: defaults, file kept")
        << notWhole << RconPacing{1, 500} << notWhole;
    const QByteArray empty = "[Server]\nRconBurst=\nRconInterval=-1\n";
    QTest::addRow("empty and negative: defaults, file kept")
        << empty << RconPacing{1, 500} << empty;
    const QByteArray huge = "[Server]\nRconBurst=99999999999999999999\nRconInterval=0x10\n";
    QTest::addRow("overflow and hex: defaults, file kept") << huge << RconPacing{1, 500} << huge;
}

void TestRconPacing::readsPacing()
{
    QFETCH(QByteArray, file);
    QFETCH(RconPacing, pacing);
    QFETCH(QByteArray, fileAfterwards);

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
    QFile input(path);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QCOMPARE(input.readAll(), fileAfterwards);
}

QTEST_GUILESS_MAIN(TestRconPacing)
#include "tst_rcon_pacing.moc"
