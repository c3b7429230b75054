// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_document.h"
#include "tests/support/warning_free_test.h"
#include "watch/message_settings.h"
#include "watch/ping_watch_settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString writeFile(const QTemporaryDir& folder, const QByteArray& bytes)
{
    QString path = folder.filePath(u"ravlo.ini"_s);
    QFile output(path);
    if (!bytes.isEmpty() && output.open(QIODevice::WriteOnly))
        output.write(bytes);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile input(path);
    return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
}

PingWatchSettings pingWatchDefaults()
{
    PingWatchSettings settings;
    settings.warning = u"^3{name}^7, your ping is too high ({ping} ms)"_s;
    return settings;
}

} // namespace

class TestWatchSettings : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void messages_data();
    void messages();
    void pingWatch_data();
    void pingWatch();
    void restoredAsLeft();
    void exemptNames_data();
    void exemptNames();
};

void TestWatchSettings::messages_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<MessageSettings>("settings");
    QTest::addColumn<QByteArray>("fileAfterwards");

    QTest::addRow("fresh install: off, nothing written")
        << QByteArray() << MessageSettings{false, 120, false} << QByteArray();
    const QByteArray running = "[Messages]\nOn=1\nInterval=30\nShuffled=1\n";
    QTest::addRow("as left") << running << MessageSettings{true, 30, true} << running;
    const QByteArray bad = "[Messages]\nOn=yes\nInterval=29\nShuffled=2\n";
    QTest::addRow("bad values: defaults, file kept")
        << bad << MessageSettings{false, 120, false} << bad;
    const QByteArray longest = "[Messages]\nOn=0\nInterval=3600\nShuffled=0\n";
    QTest::addRow("longest interval") << longest << MessageSettings{false, 3600, false} << longest;
}

void TestWatchSettings::messages()
{
    QFETCH(QByteArray, file);
    QFETCH(MessageSettings, settings);
    QFETCH(QByteArray, fileAfterwards);

    QTemporaryDir folder;
    const QString path = writeFile(folder, file);

    const MessageSettings read = readMessageSettings(SettingsDocument(path));
    QCOMPARE(read.on, settings.on);
    QCOMPARE(read.intervalSeconds, settings.intervalSeconds);
    QCOMPARE(read.shuffled, settings.shuffled);
    QCOMPARE(readFile(path), fileAfterwards);
}

void TestWatchSettings::pingWatch_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<PingWatchSettings>("settings");

    QTest::addRow("fresh install: off") << QByteArray() << pingWatchDefaults();
    QTest::addRow("range the wrong way round: default range")
        << QByteArray("[PingWatch]\nMinPing=300\nMaxPing=200\n") << pingWatchDefaults();
    QTest::addRow("out of bounds: defaults")
        << QByteArray("[PingWatch]\nChecks=0\nInterval=9\nMaxPing=1000\nOn=-1\n")
        << pingWatchDefaults();
    QTest::addRow("unsafe warning: default warning")
        << QByteArray("[PingWatch]\nWarning=say \"x\"\n") << pingWatchDefaults();
    PingWatchSettings tuned = pingWatchDefaults();
    tuned.on = true;
    tuned.minPing = 5;
    tuned.maxPing = 180;
    tuned.checksInARow = 2;
    tuned.intervalSeconds = 10;
    tuned.warnOnly = true;
    tuned.warning = u"Lag: {ping}"_s;
    tuned.exemptNames = {u"Admin"_s, u"Bot, the first"_s};
    QTest::addRow("as left")
        << QByteArray("[PingWatch]\nOn=1\nMinPing=5\nMaxPing=180\nChecks=2\nInterval=10\n"
                      "WarnOnly=1\nWarning=Lag: {ping}\nExempt=\"Admin\",\"Bot, the first\"\n")
        << tuned;
}

void TestWatchSettings::pingWatch()
{
    QFETCH(QByteArray, file);
    QFETCH(PingWatchSettings, settings);

    QTemporaryDir folder;
    const QString path = writeFile(folder, file);

    QCOMPARE(readPingWatchSettings(SettingsDocument(path)), settings);
}

void TestWatchSettings::restoredAsLeft()
{
    QTemporaryDir folder;
    const QString path = writeFile(folder, "[Server]\nServerIP=192.0.2.10\n");
    SettingsDocument document(path);
    PingWatchSettings pingWatch = readPingWatchSettings(document);
    pingWatch.on = true;
    pingWatch.maxPing = 300;
    pingWatch.exemptNames = {u"^1Admin"_s, u"Odd, name"_s};
    const MessageSettings messages{true, 45, true};

    QVERIFY(writePingWatchSettings(document, pingWatch));
    QVERIFY(writeMessageSettings(document, messages));

    QCOMPARE(readPingWatchSettings(SettingsDocument(path)), pingWatch);
    QCOMPARE(readMessageSettings(SettingsDocument(path)), messages);
    QVERIFY(readFile(path).startsWith("[Server]\nServerIP=192.0.2.10\n"));
}

void TestWatchSettings::exemptNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("readBack");

    QTest::addRow("none") << QStringList{} << QString() << QStringList{};
    QTest::addRow("names with commas and spaces")
        << QStringList{u"Big Bob"_s, u"a,b"_s} << u"\"Big Bob\",\"a,b\""_s
        << QStringList{u"Big Bob"_s, u"a,b"_s};
    QTest::addRow("quotes dropped, blanks left out")
        << QStringList{u"Q\"uote"_s, u"  "_s} << u"\"Quote\""_s << QStringList{u"Quote"_s};
}

void TestWatchSettings::exemptNames()
{
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    QFETCH(QStringList, readBack);

    QCOMPARE(joinExemptNames(names), text);
    QCOMPARE(splitExemptNames(text), readBack);
}

QTEST_GUILESS_MAIN(TestWatchSettings)
#include "tst_watch_settings.moc"
