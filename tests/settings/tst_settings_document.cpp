// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/deferred_write.h"
#include "settings/settings_document.h"
#include "tests/support/full_disk.h"
#include "tests/support/manual_clock.h"
#include "tests/support/warning_free_test.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QByteArray HandMade = "; kept by hand\r\n[Server]\r\nServerIP = 192.0.2.7 \r\n\r\n"
                            "[Odd]\r\nno equals sign\r\n";

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What ends the wait of the soon values.
enum SoonEnd { PausePassed, ChangeMade, DocumentGone };

} // namespace

class TestSettingsDocument : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void readOnceAndKept();
    void oneWritePerChange();
    void handEditedLinesKeptByteForByte();
    void handEditWhileOpenIsKept();
    void failedWriteTellsWhyInOneLine();
    void twoCopiesWritingAtOnceLoseNothing();
    void soonValuesAreOneLaterWrite_data();
    void soonValuesAreOneLaterWrite();
    void soonValuesYieldToAnotherCopy();
};

void TestSettingsDocument::readOnceAndKept()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"ravlo.ini"_s);
    QVERIFY(writeAll(path, "[Server]\nServerIP=192.0.2.1\n"));
    const QDateTime modified = QFileInfo(path).lastModified();
    const SettingsDocument settings(path);

    // The same size and time on disk: a document that read the file again
    // would see the new address.
    QVERIFY(writeAll(path, "[Server]\nServerIP=192.0.2.9\n"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    QCOMPARE(settings.value(u"Server", u"ServerIP"), u"192.0.2.1"_s);
    QCOMPARE(settings.value(u"server", u"serverip"), u"192.0.2.1"_s);
}

void TestSettingsDocument::oneWritePerChange()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"ravlo.ini"_s);
    SettingsDocument settings(path);
    int writes = 0;
    settings.setWriteDevice([&writes](const QString& file) {
        ++writes;
        return std::make_unique<QSaveFile>(file);
    });
    QSignalSpy changed(&settings, &SettingsDocument::changed);

    QVERIFY(settings.setValues({{u"PingWatch", u"On", u"1"_s},
                                {u"PingWatch", u"MinPing", u"0"_s},
                                {u"PingWatch", u"MaxPing", u"250"_s},
                                {u"PingWatch", u"Warning", u"Lag"_s}}));
    QVERIFY(settings.setValue(u"PingWatch", u"On", u"1"));

    QCOMPARE(writes, 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QList<SettingsKey>>(),
             (QList<SettingsKey>{{u"PingWatch"_s, u"On"_s},
                                 {u"PingWatch"_s, u"MinPing"_s},
                                 {u"PingWatch"_s, u"MaxPing"_s},
                                 {u"PingWatch"_s, u"Warning"_s}}));
    QCOMPARE(readAll(path), QByteArray("[PingWatch]\nOn=1\nMinPing=0\nMaxPing=250\nWarning=Lag\n"));

    // A changed value and a removed section, each key by the name the file gives it.
    QVERIFY(settings.setValue(u"pingwatch", u"maxping", u"300"));
    QVERIFY(settings.setValue(u"Server", u"ServerIP", u"192.0.2.1"));
    QVERIFY(settings.removeSection(u"PingWatch"));
    QCOMPARE(changed.count(), 4);
    QCOMPARE(changed.at(1).at(0).value<QList<SettingsKey>>(),
             (QList<SettingsKey>{{u"PingWatch"_s, u"MaxPing"_s}}));
    QCOMPARE(changed.at(3).at(0).value<QList<SettingsKey>>(),
             (QList<SettingsKey>{{u"PingWatch"_s, u"On"_s},
                                 {u"PingWatch"_s, u"MinPing"_s},
                                 {u"PingWatch"_s, u"MaxPing"_s},
                                 {u"PingWatch"_s, u"Warning"_s}}));
}

void TestSettingsDocument::handEditedLinesKeptByteForByte()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"ravlo.ini"_s);
    QVERIFY(writeAll(path, HandMade));
    SettingsDocument settings(path);

    QVERIFY(settings.setValue(u"Server", u"ServerPort", u"28960"));

    QCOMPARE(readAll(path), QByteArray("; kept by hand\r\n[Server]\r\nServerIP = 192.0.2.7 \r\n"
                                       "ServerPort=28960\r\n\r\n[Odd]\r\nno equals sign\r\n"));
}

void TestSettingsDocument::handEditWhileOpenIsKept()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"ravlo.ini"_s);
    QVERIFY(writeAll(path, "[Server]\nServerIP=192.0.2.1\n"));
    SettingsDocument settings(path);
    QVERIFY(writeAll(path, "[Server]\nServerIP=198.51.100.2\n; a note\n"));

    QVERIFY(settings.setValue(u"Server", u"ServerPort", u"28960"));

    QCOMPARE(readAll(path), QByteArray("[Server]\nServerIP=198.51.100.2\nServerPort=28960\n"
                                       "; a note\n"));
    QCOMPARE(settings.value(u"Server", u"ServerIP"), u"198.51.100.2"_s);
}

void TestSettingsDocument::failedWriteTellsWhyInOneLine()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"ravlo.ini"_s);
    QVERIFY(writeAll(path, HandMade));
    SettingsDocument settings(path);
    settings.setWriteDevice([](const QString&) { return std::make_unique<FullDisk>(); });
    QSignalSpy failed(&settings, &SettingsDocument::writeFailed);
    QSignalSpy changed(&settings, &SettingsDocument::changed);

    QVERIFY(!settings.setValue(u"Server", u"ServerPort", u"28960"));

    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(),
             u"The settings could not be saved in %1: No space left on device."_s.arg(path));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(readAll(path), HandMade);
}

// The program and ravlo-cli each hold a document of their own on one file and
// may write it in the same millisecond.
void TestSettingsDocument::twoCopiesWritingAtOnceLoseNothing()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"ravlo.ini"_s);
    constexpr int WritesEach = 60;
    const auto writeKeys = [&path](const QString& section) {
        return QThread::create([path, section] {
            SettingsDocument copy(path);
            for (int key = 0; key < WritesEach; ++key)
                copy.setValue(section, u"Key%1"_s.arg(key), QString::number(key));
        });
    };
    const std::unique_ptr<QThread> program(writeKeys(u"Program"_s));
    const std::unique_ptr<QThread> companion(writeKeys(u"Companion"_s));
    program->start();
    companion->start();
    QVERIFY(program->wait(60000));
    QVERIFY(companion->wait(60000));

    const SettingsDocument settings(path);
    for (const QString& section : {u"Program"_s, u"Companion"_s}) {
        for (int key = 0; key < WritesEach; ++key)
            QCOMPARE(settings.value(section, u"Key%1"_s.arg(key)), QString::number(key));
    }
    QVERIFY(!QFileInfo::exists(path + u".lock"_s));
}

void TestSettingsDocument::soonValuesAreOneLaterWrite_data()
{
    QTest::addColumn<int>("end");

    QTest::addRow("the pause passes") << int(PausePassed);
    QTest::addRow("a change is made before then") << int(ChangeMade);
    QTest::addRow("the document goes") << int(DocumentGone);
}

// Values nothing waits on are read at once and written later, in one write.
void TestSettingsDocument::soonValuesAreOneLaterWrite()
{
    QFETCH(int, end);
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"ravlo.ini"_s);
    QVERIFY(writeAll(path, "[Server]\nServerIP=192.0.2.1\n"));
    ManualClock clock;
    auto settings = std::make_unique<SettingsDocument>(path, nullptr, clock);
    int writes = 0;
    settings->setWriteDevice([&writes](const QString& file) {
        ++writes;
        return std::make_unique<QSaveFile>(file);
    });

    settings->setValuesSoon(
        {{u"Server", u"ServerPort", u"28960"_s}, {u"Server", u"Profile", u"Automatic"_s}});
    settings->setValuesSoon({{u"server", u"serverport", u"28961"_s}});
    QCOMPARE(settings->value(u"Server", u"ServerPort"), u"28961"_s);
    clock.advance(DeferredWrite::Pause.count() - 1);
    QCOMPARE(readAll(path), QByteArray("[Server]\nServerIP=192.0.2.1\n"));

    if (end == PausePassed)
        clock.advance(1);
    else if (end == ChangeMade)
        QVERIFY(settings->setValue(u"Server", u"ServerIP", u"192.0.2.2"));
    else
        settings.reset();
    QCOMPARE(writes, 1);
    QCOMPARE(readAll(path), QByteArray(end == ChangeMade ? "[Server]\nServerIP=192.0.2.2\n"
                                                         : "[Server]\nServerIP=192.0.2.1\n") +
                                "ServerPort=28961\nProfile=Automatic\n");
    clock.advance(DeferredWrite::Pause.count());
    QCOMPARE(writes, 1);
}

// ravlo-cli may change the file while values wait: what it wrote meanwhile
// is the later word.
void TestSettingsDocument::soonValuesYieldToAnotherCopy()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"ravlo.ini"_s);
    QVERIFY(writeAll(path, "[Server]\nServerPort=28960\n[SavedServer:Alpha]\nHost=192.0.2.1\n"));
    ManualClock clock;
    SettingsDocument settings(path, nullptr, clock);
    settings.setValuesSoon({{u"Server", u"ServerPort", u"28961"_s}});
    settings.setValuesSoon({{u"SavedServer:Alpha", u"MessagesOn", u"1"_s}},
                           SettingsDocument::SoonWhere::ExistingSection);
    settings.setValuesSoon({{u"Messages", u"On", u"1"_s}});

    SettingsDocument companion(path);
    QVERIFY(companion.setValue(u"Server", u"ServerPort", u"27960"));
    QVERIFY(companion.removeSection(u"SavedServer:Alpha"));
    clock.advance(DeferredWrite::Pause.count());

    QCOMPARE(readAll(path), QByteArray("[Server]\nServerPort=27960\n\n[Messages]\nOn=1\n"));
    QCOMPARE(settings.value(u"Server", u"ServerPort"), u"27960"_s);
}

QTEST_GUILESS_MAIN(TestSettingsDocument)
#include "tst_settings_document.moc"
