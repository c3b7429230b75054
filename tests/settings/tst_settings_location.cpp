// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"
#include "settings/settings_location.h"
#include "tests/support/warning_free_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <filesystem>

using namespace Qt::StringLiterals;

namespace {

enum class ProgramFolder { WithOwnFile, Empty, ReadOnly, ReadOnlyFile, NotAFolder };
enum class Chosen { Program, User };

const QByteArray Sample = "[Maps]\r\nmp_harbor=ok\r\n";
const QByteArray ProgramOwn = "[Server]\r\nServerIP=192.0.2.1\r\n";
const QByteArray UserOwn = "[Server]\r\nServerIP=198.51.100.7\r\n";

bool write(const QString& file, const QByteArray& bytes)
{
    QFile output(file);
    return output.open(QIODevice::WriteOnly) && output.write(bytes) == bytes.size();
}

QByteArray read(const QString& file)
{
    QFile input(file);
    return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
}

QString slashed(const QString& folder)
{
    return QDir::toNativeSeparators(folder) + QDir::separator();
}

} // namespace

Q_DECLARE_METATYPE(ProgramFolder)
Q_DECLARE_METATYPE(Chosen)

class TestSettingsLocation : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void chooses_data();
    void chooses();
};

void TestSettingsLocation::chooses_data()
{
    QTest::addColumn<ProgramFolder>("program");
    QTest::addColumn<bool>("installed"); // the sample sits in the data folder
    QTest::addColumn<bool>("userHasFile");
    QTest::addColumn<Chosen>("chosen");
    QTest::addColumn<QByteArray>("contents");

    QTest::addRow("writable program folder with its file: kept there")
        << ProgramFolder::WithOwnFile << true << true << Chosen::Program << ProgramOwn;
    QTest::addRow("build tree without a file: stays there")
        << ProgramFolder::Empty << false << false << Chosen::Program << QByteArray();
    QTest::addRow("writable installed copy: sample copied to the user's folder")
        << ProgramFolder::Empty << true << false << Chosen::User << Sample;
    QTest::addRow("read-only program folder: sample copied to the user's folder")
        << ProgramFolder::ReadOnly << true << false << Chosen::User << Sample;
    QTest::addRow("read-only settings file: the user's folder")
        << ProgramFolder::ReadOnlyFile << true << false << Chosen::User << Sample;
    QTest::addRow("program folder that cannot hold files: the user's folder")
        << ProgramFolder::NotAFolder << true << false << Chosen::User << Sample;
    QTest::addRow("read-only program folder, user's file exists: never overwritten")
        << ProgramFolder::ReadOnly << true << true << Chosen::User << UserOwn;
    QTest::addRow("writable installed copy, user's file exists: never overwritten")
        << ProgramFolder::Empty << true << true << Chosen::User << UserOwn;
}

void TestSettingsLocation::chooses()
{
    QFETCH(ProgramFolder, program);
    QFETCH(bool, installed);
    QFETCH(bool, userHasFile);
    QFETCH(Chosen, chosen);
    QFETCH(QByteArray, contents);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir top(root.path());
    QVERIFY(top.mkpath(u"bin"_s) && top.mkpath(u"share/ravlo"_s));
    const QString dataFolder = top.filePath(u"share/ravlo"_s);
    // Deeper than anything that exists yet: the first start creates it.
    const QString userFolder = top.filePath(u"home/.config/ravlo"_s);
    QString programFolder = top.filePath(u"bin"_s);
    if (installed)
        QVERIFY(write(dataFolder + u"/ravlo.ini"_s, Sample));
    if (userHasFile) {
        QVERIFY(top.mkpath(userFolder));
        QVERIFY(write(userFolder + u"/ravlo.ini"_s, UserOwn));
    }

    const QString programFile = programFolder + u"/ravlo.ini"_s;
    switch (program) {
    case ProgramFolder::WithOwnFile:
        QVERIFY(write(programFile, ProgramOwn));
        break;
    case ProgramFolder::Empty:
        break;
    case ProgramFolder::ReadOnly:
        QVERIFY(QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::ExeOwner));
        if (write(programFile, ProgramOwn))
            QSKIP("this user writes into read-only folders (root)");
        break;
    case ProgramFolder::ReadOnlyFile:
        QVERIFY(write(programFile, ProgramOwn));
        QVERIFY(QFile::setPermissions(programFile, QFile::ReadOwner));
        if (QFile(programFile).open(QIODevice::Append))
            QSKIP("this user writes into read-only files (root)");
        break;
    case ProgramFolder::NotAFolder:
        programFolder = top.filePath(u"bin/ravlo"_s);
        QVERIFY(write(programFolder, "a program, not a folder"));
        break;
    }

    // A file made and removed again in the program's folder would leave
    // the folder's time changed.
    const std::filesystem::path bin = top.filePath(u"bin"_s).toStdString();
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(bin, past);

    const SettingsLocation location = locateSettings({programFolder, userFolder, dataFolder});
    if (installed && program != ProgramFolder::NotAFolder)
        QVERIFY2(std::filesystem::last_write_time(bin) == past,
                 "an installed copy tried a file in its folder");
    QFile::setPermissions(top.filePath(u"bin"_s),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString expected = slashed(chosen == Chosen::Program ? programFolder : userFolder);
    QCOMPARE(location.folder, expected);
    QCOMPARE(read(Settings::filePath(location.folder)), contents);
    QCOMPARE(location.pictureFolders, (QStringList{expected, slashed(dataFolder)}));
    if (userHasFile)
        QCOMPARE(read(userFolder + u"/ravlo.ini"_s), UserOwn);
    else if (chosen == Chosen::Program)
        QVERIFY(!QFile::exists(userFolder));
    if (program == ProgramFolder::ReadOnlyFile)
        QCOMPARE(read(programFile), ProgramOwn);
}

QTEST_GUILESS_MAIN(TestSettingsLocation)
#include "tst_settings_location.moc"
