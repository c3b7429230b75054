// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/app_folder.h"
#include "settings/settings_document.h"
#include "tests/support/warning_free_test.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestIniFile : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void readsValue_data();
    void readsValue();
    void readGivesDefault_data();
    void readGivesDefault();
    void readCutsLongValue_data();
    void readCutsLongValue();

    void writeChangesOnlyItsEntry_data();
    void writeChangesOnlyItsEntry();
    void handMadeFileSurvivesWrites();
    void editsInARowFindTheirSections();
    void unchangedValueLeavesFileAlone_data();
    void unchangedValueLeavesFileAlone();
    void rewriteKeepsPermissions_data();
    void rewriteKeepsPermissions();
    void unstorableKeyNotWritten_data();
    void unstorableKeyNotWritten();
    void failedWriteLeavesOldFile_data();
    void failedWriteLeavesOldFile();

    void readsSection_data();
    void readsSection();
    void readsLargeSectionWhole();

    void folderEndsInOneSeparator_data();
    void folderEndsInOneSeparator();

private:
    QString mFile;
    std::unique_ptr<QTemporaryDir> mFolder;
};

namespace {

void writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile output(file);
    QVERIFY(output.open(QIODevice::WriteOnly));
    QCOMPARE(output.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& file)
{
    QFile input(file);
    return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
}

const QByteArray ServerFile = "[Server]\nServerIP=192.0.2.10\nServerPort=28960\n";

// The permissions a file holds, without what they grant the user running the test.
QFileDevice::Permissions storedPermissions(const QString& file)
{
    return QFile::permissions(file) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace

void TestIniFile::init()
{
    WarningFreeTest::init();
    mFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(mFolder->isValid());
    mFile = mFolder->filePath(u"ravlo.ini"_s);
}

void TestIniFile::readsValue_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::addRow("same case") << ServerFile << u"Server"_s << u"ServerPort"_s << u"28960"_s;
    QTest::addRow("section in other case")
        << ServerFile << u"SERVER"_s << u"ServerIP"_s << u"192.0.2.10"_s;
    QTest::addRow("key in other case")
        << ServerFile << u"Server"_s << u"serverip"_s << u"192.0.2.10"_s;
    QTest::addRow("spaces around name and value")
        << QByteArray("[ Server ]\n  ServerIP  =  192.0.2.10  \n") << u"Server"_s << u"ServerIP"_s
        << u"192.0.2.10"_s;
    QTest::addRow("CR LF line ends") << QByteArray("[Server]\r\nServerIP=192.0.2.10\r\n")
                                     << u"Server"_s << u"ServerIP"_s << u"192.0.2.10"_s;
    QTest::addRow("no final line end") << QByteArray("[Server]\nServerIP=192.0.2.10") << u"Server"_s
                                       << u"ServerIP"_s << u"192.0.2.10"_s;
    QTest::addRow("Latin-1 byte") << QByteArray("[UserMaps]\nmp_caf\xe9=ok\n") << u"UserMaps"_s
                                  << u"mp_caf\u00e9"_s << u"ok"_s;
    QTest::addRow("value holding an equals sign")
        << QByteArray("[Server]\nServerIP=a=b\n") << u"Server"_s << u"ServerIP"_s << u"a=b"_s;
    QTest::addRow("empty value") << QByteArray("[Server]\nServerIP=\n") << u"Server"_s
                                 << u"ServerIP"_s << QString();
    QTest::addRow("first of two like-named keys")
        << QByteArray("[Server]\nServerIP=192.0.2.1\nSERVERIP=192.0.2.2\n") << u"Server"_s
        << u"ServerIP"_s << u"192.0.2.1"_s;
}

void TestIniFile::readsValue()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    writeBytes(mFile, file);

    QCOMPARE(SettingsDocument(mFile).value(section, key).value_or(u"default"_s), expected);
}

void TestIniFile::readGivesDefault_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");

    QTest::addRow("missing file") << QByteArray() << u"Server"_s << u"ServerIP"_s;
    QTest::addRow("missing section") << ServerFile << u"Maps"_s << u"ServerIP"_s;
    QTest::addRow("missing key") << ServerFile << u"Server"_s << u"ServerPassword"_s;
    QTest::addRow("key of another section")
        << QByteArray("[Maps]\nServerIP=192.0.2.10\n[Server]\n") << u"Server"_s << u"ServerIP"_s;
    QTest::addRow("key before any section")
        << QByteArray("ServerIP=192.0.2.10\n[Server]\n") << u"Server"_s << u"ServerIP"_s;
    QTest::addRow("commented-out key")
        << QByteArray("[Server]\n;ServerIP=192.0.2.10\n") << u"Server"_s << u"ServerIP"_s;
    QTest::addRow("header without closing bracket")
        << QByteArray("[Server\nServerIP=192.0.2.10\n") << u"Server"_s << u"ServerIP"_s;
    QTest::addRow("binary junk") << QByteArray("\x00\xff[\x01=\x00\n\xfe\xfe", 9) << u"Server"_s
                                 << u"ServerIP"_s;
}

void TestIniFile::readGivesDefault()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    if (!file.isNull())
        writeBytes(mFile, file);

    QCOMPARE(SettingsDocument(mFile).value(section, key).value_or(u"0.0.0.0"_s), u"0.0.0.0"_s);
}

void TestIniFile::readCutsLongValue_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expectedLength");

    QTest::addRow("254 characters whole") << 254 << 254;
    QTest::addRow("255 characters cut") << 255 << 254;
    QTest::addRow("5000 characters cut") << 5000 << 254;
}

void TestIniFile::readCutsLongValue()
{
    QFETCH(int, length);
    QFETCH(int, expectedLength);
    QByteArray value;
    for (int i = 0; i < length; ++i)
        value.append(char('a' + i % 26));
    writeBytes(mFile, "[Server]\nServerIP=" + value + '\n');

    QCOMPARE(SettingsDocument(mFile).value(u"Server"_s, u"ServerIP"_s).value_or(QString()),
             QString::fromLatin1(value.left(expectedLength)));
}

void TestIniFile::writeChangesOnlyItsEntry_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::addRow("existing key replaced in place, its spelling kept")
        << ServerFile << u"server"_s << u"SERVERIP"_s << u"203.0.113.7"_s
        << QByteArray("[Server]\nServerIP=203.0.113.7\nServerPort=28960\n");
    QTest::addRow("new key at the end of its section, before the gap")
        << QByteArray("[UserMaps]\nmp_a=ok\n\n[Maps]\nmp_b=x\n") << u"UserMaps"_s << u"mp_c"_s
        << u"ok"_s << QByteArray("[UserMaps]\nmp_a=ok\nmp_c=ok\n\n[Maps]\nmp_b=x\n");
    QTest::addRow("new key in an empty section")
        << QByteArray("[UserMaps]\n[Maps]\n") << u"UserMaps"_s << u"mp_c"_s << u"ok"_s
        << QByteArray("[UserMaps]\nmp_c=ok\n[Maps]\n");
    QTest::addRow("new section at the end after a gap")
        << ServerFile << u"UserMaps"_s << u"mp_c"_s << u"ok"_s
        << ServerFile + "\n[UserMaps]\nmp_c=ok\n";
    QTest::addRow("CR LF file keeps CR LF")
        << QByteArray("[Server]\r\nServerIP=192.0.2.10\r\n") << u"Server"_s << u"ServerPort"_s
        << u"28960"_s << QByteArray("[Server]\r\nServerIP=192.0.2.10\r\nServerPort=28960\r\n");
    QTest::addRow("last line without a line end")
        << QByteArray("[Server]\nServerIP=192.0.2.10") << u"Server"_s << u"ServerPort"_s
        << u"28960"_s << QByteArray("[Server]\nServerIP=192.0.2.10\nServerPort=28960\n");
    QTest::addRow("Latin-1 value as one byte")
        << QByteArray("[UserMaps]\n") << u"UserMaps"_s << u"mp_caf\u00e9"_s << u"ok"_s
        << QByteArray("[UserMaps]\nmp_caf\xe9=ok\n");
    QTest::addRow("line break in a value stays on its line")
        << ServerFile << u"Server"_s << u"ServerPort"_s << u"1\n[Maps]\r\nx"_s
        << QByteArray("[Server]\nServerIP=192.0.2.10\nServerPort=1 [Maps]  x\n");
    QTest::addRow("binary junk kept byte for byte")
        << QByteArray("\x00\xff\x01\n", 4) << u"Server"_s << u"ServerPort"_s << u"28960"_s
        << QByteArray("\x00\xff\x01\n", 4) + "\n[Server]\nServerPort=28960\n";
}

void TestIniFile::writeChangesOnlyItsEntry()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    writeBytes(mFile, before);

    QVERIFY(SettingsDocument(mFile).setValue(section, key, value));
    QCOMPARE(readBytes(mFile), after);
}

void TestIniFile::handMadeFileSurvivesWrites()
{
    QVERIFY(QFile::copy(QStringLiteral(RAVLO_TEST_DATA_DIR "/hand_made.ini"), mFile));
    QFile::setPermissions(mFile, QFile::ReadOwner | QFile::WriteOwner);

    QVERIFY(SettingsDocument(mFile).setValue(u"Server"_s, u"ServerIP"_s, u"203.0.113.7"_s));
    QVERIFY(SettingsDocument(mFile).setValue(u"UserMaps"_s, u"mp_custom"_s, u"ok"_s));

    QCOMPARE(readBytes(mFile),
             readBytes(QStringLiteral(RAVLO_TEST_DATA_DIR "/hand_made_after_writes.ini")));
}

void TestIniFile::editsInARowFindTheirSections()
{
    // Each edit moves the lines after it; the next lookup must still land on
    // the first section of its name, also once that one is gone.
    writeBytes(mFile, "[Alpha]\nk=1\n\n[Bravo]\nk=2\n[bravo]\nk=3\n");
    SettingsDocument settings(mFile);

    QVERIFY(settings.setValue(u"Alpha"_s, u"n"_s, u"x"_s));
    QVERIFY(settings.setValue(u"BRAVO"_s, u"k"_s, u"9"_s));
    QCOMPARE(settings.value(u"Bravo"_s, u"k"_s), u"9"_s);
    QVERIFY(settings.removeSection(u"Bravo"_s));
    QCOMPARE(settings.value(u"Bravo"_s, u"k"_s), u"3"_s);
    QVERIFY(settings.setValue(u"Charlie"_s, u"k"_s, u"4"_s));
    QVERIFY(settings.setValue(u"bravo"_s, u"k"_s, u"5"_s));

    QCOMPARE(readBytes(mFile), QByteArray("[Alpha]\nk=1\nn=x\n\n[bravo]\nk=5\n\n[Charlie]\nk=4\n"));
}

void TestIniFile::unchangedValueLeavesFileAlone_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::addRow("same value") << ServerFile << u"Server"_s << u"ServerIP"_s << u"192.0.2.10"_s;
    QTest::addRow("names in other case, spaces around the file's entry")
        << QByteArray("[ Server ]\r\n  ServerIP =  192.0.2.10 \r\n") << u"SERVER"_s << u"serverip"_s
        << u"192.0.2.10"_s;
    QTest::addRow("value whose outer spaces reading drops")
        << ServerFile << u"Server"_s << u"ServerPort"_s << u" 28960 "_s;
    QTest::addRow("empty value of a key without one")
        << QByteArray("[UserMaps]\nmp_own\n") << u"UserMaps"_s << u"mp_own"_s << QString();
}

void TestIniFile::unchangedValueLeavesFileAlone()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    writeBytes(mFile, file);
    {
        QFile backDated(mFile);
        QVERIFY(backDated.open(QIODevice::ReadWrite));
        QVERIFY(backDated.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC),
                                      QFileDevice::FileModificationTime));
    }
    QVERIFY(QFile::setPermissions(mFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QDateTime modified = QFileInfo(mFile).lastModified();
    const QFileDevice::Permissions permissions = storedPermissions(mFile);

    QVERIFY(SettingsDocument(mFile).setValue(section, key, value));
    QCOMPARE(readBytes(mFile), file);
    QCOMPARE(QFileInfo(mFile).lastModified(), modified);
    QCOMPARE(storedPermissions(mFile), permissions);
}

void TestIniFile::rewriteKeepsPermissions_data()
{
    QTest::addColumn<QFileDevice::Permissions>("permissions");

    QTest::addRow("owner only") << (QFile::ReadOwner | QFile::WriteOwner);
    QTest::addRow("everyone reads, owner writes")
        << (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QTest::addRow("read only") << (QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QTest::addRow("no access at all") << QFileDevice::Permissions();
    QTest::addRow("executable") << (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup);
}

void TestIniFile::rewriteKeepsPermissions()
{
    QFETCH(QFileDevice::Permissions, permissions);
    writeBytes(mFile, ServerFile);
    QVERIFY(QFile::setPermissions(mFile, permissions));
    // Only a user who may read and write the file (the owner, or root) rewrites it.
    const QFileInfo file(mFile);
    const bool mayRewrite = file.isReadable() && file.isWritable();

    QCOMPARE(SettingsDocument(mFile).setValue(u"Server"_s, u"ServerPort"_s, u"28961"_s),
             mayRewrite);
    QCOMPARE(storedPermissions(mFile), permissions);
    QVERIFY(QFile::setPermissions(mFile, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(readBytes(mFile).contains("ServerPort=28961"), mayRewrite);
    QCOMPARE(QDir(mFolder->path()).entryList(QDir::Files), QStringList{u"ravlo.ini"_s});
}

void TestIniFile::unstorableKeyNotWritten_data()
{
    QTest::addColumn<QString>("key");

    QTest::addRow("equals sign") << u"a=b"_s;
    QTest::addRow("lines of a section") << u"x\n[Server]\nServerIP=198.51.100.1"_s;
    QTest::addRow("leading bracket") << u"[CTF] mymap"_s;
}

void TestIniFile::unstorableKeyNotWritten()
{
    QFETCH(QString, key);
    writeBytes(mFile, ServerFile);

    QVERIFY(!SettingsDocument(mFile).setValue(u"UserMaps"_s, key, u"ok"_s));
    QCOMPARE(readBytes(mFile), ServerFile);
}

void TestIniFile::failedWriteLeavesOldFile_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<QString>("fileName");

    QTest::addRow("read-only folder") << true << u"ravlo.ini"_s;
    // The longest name the file system takes leaves no room for the name of
    // the new file written beside it.
    QTest::addRow("no room for the new file's name") << false << QString(250, u'r');
}

void TestIniFile::failedWriteLeavesOldFile()
{
    QFETCH(bool, readOnlyFolder);
    QFETCH(QString, fileName);
    const QString file = mFolder->filePath(fileName);
    writeBytes(file, ServerFile);
    const auto writable = QFile::permissions(mFolder->path());
    if (readOnlyFolder) {
        QFile::setPermissions(mFolder->path(), QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(mFolder->filePath(u"probe"_s));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(mFolder->path(), writable);
            QSKIP("Folder permissions do not bind this user (root)");
        }
    }

    const bool written =
        SettingsDocument(file).setValue(u"Server"_s, u"ServerIP"_s, u"203.0.113.7"_s);
    QFile::setPermissions(mFolder->path(), writable);

    QVERIFY(!written);
    QCOMPARE(readBytes(file), ServerFile);
    QCOMPARE(QDir(mFolder->path()).entryList(QDir::Files), QStringList{fileName});
}

void TestIniFile::readsSection_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("missing file") << QByteArray() << QStringList();
    QTest::addRow("missing section") << ServerFile << QStringList();
    QTest::addRow("empty section")
        << QByteArray("[Maps]\n\n; none yet\n[Server]\n") << QStringList();
    QTest::addRow("one entry") << QByteArray("[Maps]\nmp_harbor=x\n")
                               << QStringList{u"mp_harbor=x"_s};
    QTest::addRow("many entries in file order, comments and gaps skipped")
        << QByteArray(
               "[maps]\nmp_harbor=x\n; stock\n\n  mp_brecourt = \nmp_pavlov\n[Server]\nA=1\n")
        << QStringList{u"mp_harbor=x"_s, u"mp_brecourt="_s, u"mp_pavlov"_s};
}

void TestIniFile::readsSection()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    if (!file.isNull())
        writeBytes(mFile, file);

    QCOMPARE(SettingsDocument(mFile).sectionEntries(u"Maps"_s), expected);
}

void TestIniFile::readsLargeSectionWhole()
{
    // Far more than a fixed 32 KiB buffer or a 1000-entry list would hold.
    QByteArray file = "[UserMaps]\n";
    QStringList expected;
    for (int i = 0; i < 5000; ++i) {
        const QByteArray entry = "mp_user_map_number_" + QByteArray::number(i) + "=ok";
        file += entry + '\n';
        expected.append(QString::fromLatin1(entry));
    }
    writeBytes(mFile, file);

    QCOMPARE(SettingsDocument(mFile).sectionEntries(u"UserMaps"_s), expected);
}

void TestIniFile::folderEndsInOneSeparator_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");

    const QString separator = QDir::separator();
    QTest::addRow("without separator") << u"/opt/ravlo"_s << QString(u"/opt/ravlo"_s + separator);
    QTest::addRow("already with separator")
        << QString(u"/opt/ravlo"_s + separator) << QString(u"/opt/ravlo"_s + separator);
    QTest::addRow("root") << QString(separator) << QString(separator);
}

void TestIniFile::folderEndsInOneSeparator()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);

    QCOMPARE(withTrailingSeparator(folder), expected);
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_ini_file.moc"
