// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/warning_free_test.h"

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

// The program answers these without a window system: started with no display
// at all, it would abort if it tried to open a window.
class TestProgramCommandLine : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    // QtTest pairs each slot with the one of the same name plus _data: the latter fills a table,
    // and the test slot then runs once for each row of it.
    void answers_data();
    void answers();
    void answersInTheUsersLanguage_data();
    void answersInTheUsersLanguage();

private:
    // Runs the program with the row's arguments in language (empty: as
    // written), whose usage starts with usageStart.
    static void answerRowIn(const QString& language, const QString& usageStart);
};

void TestProgramCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString usage = u"Usage: ravlo [--help | --version] [Qt options]"_s;
    // The version macro is a plain string literal joined with its neighbours at compile time. The
    // expected text stops after the licence name, because answerRowIn compares only the start of
    // standard output.
    const QString version = u"ravlo " RAVLO_VERSION "\nLicence GPL-3.0-or-later: "_s;
    QTest::addRow("--help") << QStringList{u"--help"_s} << 0 << usage << QString();
    QTest::addRow("-h") << QStringList{u"-h"_s} << 0 << usage << QString();
    QTest::addRow("-?") << QStringList{u"-?"_s} << 0 << usage << QString();
    // With both options given, help wins and no version is printed.
    QTest::addRow("--help and --version")
        << QStringList{u"--help"_s, u"--version"_s} << 0 << usage << QString();
    QTest::addRow("--version") << QStringList{u"--version"_s} << 0 << version << QString();
    QTest::addRow("-v") << QStringList{u"-v"_s} << 0 << version << QString();
    // Qt's own options pass the check; with no display, only --version keeps
    // the program from opening a window.
    QTest::addRow("-platform with --version")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"--version"_s} << 0 << version << QString();
    QTest::addRow("--style= with --help")
        << QStringList{u"--style=Fusion"_s, u"--help"_s} << 0 << usage << QString();
    QTest::addRow("-reverse with -v")
        << QStringList{u"-reverse"_s, u"-v"_s} << 0 << version << QString();
    // In the rows that end with 64, the err column leaves out the blank line after the message;
    // answerRowIn adds it before comparing.
    QTest::addRow("unknown option")
        << QStringList{u"--server"_s} << 64 << QString() << u"ravlo: Unknown option 'server'."_s;
    QTest::addRow("Qt option without its value") << QStringList{u"-platform"_s} << 64 << QString()
                                                 << u"ravlo: Missing value after '-platform'."_s;
    QTest::addRow("plain word") << QStringList{u"status"_s} << 64 << QString()
                                << u"ravlo: unexpected argument: status"_s;
    // A valid --help does not excuse a stray word: the run is refused with 64 and prints nothing
    // on standard output.
    QTest::addRow("help with more") << QStringList{u"--help"_s, u"x"_s} << 64 << QString()
                                    << u"ravlo: unexpected argument: x"_s;
}

void TestProgramCommandLine::answers()
{
    // usageStart matters only to the refused rows, where the usage follows the message on standard
    // error.
    answerRowIn(QString(), u"Usage: ravlo"_s);
}

// Qt's own refusals too.
void TestProgramCommandLine::answersInTheUsersLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // The two line ends pin the whole usage line here, where the untranslated rows leave open what
    // follows it.
    QTest::addRow("--help") << QStringList{u"--help"_s} << 0
                            << u"Uso: ravlo [--help | --version] [opzioni di Qt]\n\n"_s
                            << QString();
    QTest::addRow("unknown option") << QStringList{u"--server"_s} << 64 << QString()
                                    << u"ravlo: Opzione sconosciuta 'server'."_s;
    QTest::addRow("plain word") << QStringList{u"status"_s} << 64 << QString()
                                << u"ravlo: argomento inatteso: status"_s;
}

void TestProgramCommandLine::answersInTheUsersLanguage()
{
    answerRowIn(u"it"_s, u"Uso: ravlo"_s);
}

// QFETCH reads the current row, so it works in a helper too. A failed check returns from this
// helper only, which is why its callers do nothing after it.
void TestProgramCommandLine::answerRowIn(const QString& language, const QString& usageStart)
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes as well: an inherited "offscreen" would let a window open unnoticed.
    for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    // Set even when empty, so that the language of whoever runs the tests does not reach the
    // program.
    environment.insert(u"LANGUAGE"_s, language);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(u"" RAVLO_PROGRAM ""_s, arguments);
    QVERIFY(program.waitForFinished(10000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString printed = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString complained = QString::fromLocal8Bit(program.readAllStandardError());
    if (exitCode == 0) {
        QVERIFY2(printed.startsWith(out), qPrintable(printed));
        // A successful answer leaves standard error empty, so a stray warning fails the row too.
        QCOMPARE(complained, QString());
    } else {
        QCOMPARE(printed, QString());
        // The refusal, then the usage to get it right.
        QVERIFY2(complained.startsWith(err + u"\n\n"_s), qPrintable(complained));
        QVERIFY(complained.contains(usageStart));
    }
}

QTEST_GUILESS_MAIN(TestProgramCommandLine)
#include "tst_program_command_line.moc"
