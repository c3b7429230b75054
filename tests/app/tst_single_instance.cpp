// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/warning_free_test.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Copies of the program started on one settings file: the first runs, a
// later one brings the first's bar to the front and ends. The runtime folder
// lies deep, as under a build tree's debian/: its path alone leaves no room
// in a local socket's address for the socket's name.
class TestSingleInstance : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void secondCopyRaisesTheFirstAndEnds();
    void copyThatDiedLeavesTheFileFree();

private:
    std::unique_ptr<QProcess> start();
    QString socketFile() const;
    bool listening() const;

    std::unique_ptr<QTemporaryDir> root;
    QString runtime;
    std::vector<std::unique_ptr<QProcess>> started;
};

void TestSingleInstance::init()
{
    WarningFreeTest::init();
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    runtime = root->filePath(u"runtime-"_s + QString(100, u'x'));
    QVERIFY(QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestSingleInstance::cleanup()
{
    for (const std::unique_ptr<QProcess>& program : started) {
        program->kill();
        program->waitForFinished(10000);
    }
    started.clear();
}

std::unique_ptr<QProcess> TestSingleInstance::start()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The lock and the socket live in the runtime folder: one of the test's own.
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // What the copies say, as written.
    environment.insert(u"LANGUAGE"_s, QString());
    auto program = std::make_unique<QProcess>();
    program->setProcessEnvironment(environment);
    program->start(u"" RAVLO_PROGRAM ""_s, QStringList());
    return program;
}

QString TestSingleInstance::socketFile() const
{
    const QStringList sockets = QDir(runtime).entryList({u"ravlo-*.socket"_s}, QDir::System);
    return sockets.isEmpty() ? QString() : runtime + u'/' + sockets.constFirst();
}

bool TestSingleInstance::listening() const
{
    return !socketFile().isEmpty();
}

void TestSingleInstance::secondCopyRaisesTheFirstAndEnds()
{
    started.push_back(start());
    QProcess& first = *started.back();
    QTRY_VERIFY_WITH_TIMEOUT(listening(), 10000);

    std::unique_ptr<QProcess> second = start();
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    const QString said = QString::fromLocal8Bit(second->readAllStandardError());
    QVERIFY2(said.startsWith(u"ravlo: another copy runs with "_s), qPrintable(said));
    QVERIFY2(said.endsWith(u"ravlo.ini; its bar was brought to the front.\n"_s), qPrintable(said));
    QCOMPARE(first.state(), QProcess::Running);
}

void TestSingleInstance::copyThatDiedLeavesTheFileFree()
{
    started.push_back(start());
    QTRY_VERIFY_WITH_TIMEOUT(listening(), 10000);
    // Killed, it removes neither its lock nor its socket.
    started.back()->kill();
    QVERIFY(started.back()->waitForFinished(10000));
    const QDateTime deadSocket = QFileInfo(socketFile()).lastModified();

    started.push_back(start());
    QProcess& next = *started.back();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(socketFile()).lastModified() != deadSocket, 10000);
    // It runs alone now: a copy started after it is sent away by it.
    std::unique_ptr<QProcess> later = start();
    QVERIFY(later->waitForFinished(10000));
    QCOMPARE(later->exitCode(), 0);
    QCOMPARE(next.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
