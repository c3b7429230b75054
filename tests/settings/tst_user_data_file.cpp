// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/user_data_file.h"
#include "tests/support/warning_free_test.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Runs act and returns what it wrote on standard error.
template <typename Act>
QByteArray standardErrorOf(Act act)
{
    QTemporaryFile capture;
    if (!capture.open())
        return "capture failed";
    std::fflush(stderr);
    const int saved = dup(fileno(stderr));
    dup2(static_cast<int>(capture.handle()), fileno(stderr));
    act();
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);
    capture.seek(0);
    return capture.readAll();
}

} // namespace

class TestUserDataFile : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void livesInTheUsersDataFolder()
    {
        QCOMPARE(UserDataFile::standardPath(u"actions.log"_s),
                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                     u"/actions.log"_s);
    }

    void appendsAndReplaces()
    {
        QTemporaryDir folder;
        // The data folder may not exist yet.
        UserDataFile file(folder.filePath(u"new folder/records.txt"_s));

        QVERIFY(file.append("one\n"));
        QVERIFY(file.append("two\n"));
        QCOMPARE(file.readAll(), QByteArray("one\ntwo\n"));
        QVERIFY(file.replace("three\n"));
        QCOMPARE(file.readAll(), QByteArray("three\n"));
    }

    void anUnwritableFileCostsOneLineOnce()
    {
        QTemporaryDir folder;
        // A folder where the file should be: nothing can write it.
        QVERIFY(QDir(folder.path()).mkdir(u"records.txt"_s));
        UserDataFile file(folder.filePath(u"records.txt"_s));

        const QByteArray told = standardErrorOf([&] {
            QVERIFY(!file.append("one\n"));
            QVERIFY(!file.replace("two\n"));
            QVERIFY(!file.append("three\n"));
        });

        QCOMPARE(told.count('\n'), 1);
        QVERIFY(told.contains("records.txt"));
    }
};

QTEST_GUILESS_MAIN(TestUserDataFile)
#include "tst_user_data_file.moc"
