// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/warning_free_test.h"
#include "ui/console/command_history.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What Up shows, press after press, until it stops changing.
QStringList recalled(QLineEdit& field)
{
    QStringList shown;
    for (int press = 0; press <= CommandHistory::Capacity + 1; ++press) {
        QTest::keyClick(&field, Qt::Key_Up);
        if (!shown.isEmpty() && shown.last() == field.text())
            break;
        shown.append(field.text());
    }
    return shown;
}

} // namespace

class TestCommandHistory : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        WarningFreeTest::init();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }

    void upGoesBackDownComesForward()
    {
        QLineEdit field;
        CommandHistory history(&field, path());
        for (const QString& command : {u"status"_s, u"map mp_harbor"_s, u"kick 3"_s})
            history.record(command, u"s3cret"_s);
        field.setText(u"half typed"_s);

        QTest::keyClick(&field, Qt::Key_Up);
        QCOMPARE(field.text(), u"kick 3"_s);
        QTest::keyClick(&field, Qt::Key_Up);
        QCOMPARE(field.text(), u"map mp_harbor"_s);
        QTest::keyClick(&field, Qt::Key_Up);
        QTest::keyClick(&field, Qt::Key_Up);
        QCOMPARE(field.text(), u"status"_s);
        QTest::keyClick(&field, Qt::Key_Down);
        QCOMPARE(field.text(), u"map mp_harbor"_s);
        QTest::keyClick(&field, Qt::Key_Down);
        QTest::keyClick(&field, Qt::Key_Down);
        QCOMPARE(field.text(), u"half typed"_s);
    }

    void aRepeatedCommandMovesToTheFront()
    {
        QLineEdit field;
        CommandHistory history(&field, path());
        for (const QString& command : {u"status"_s, u"map_restart"_s, u"status"_s})
            history.record(command, {});

        QCOMPARE(history.entries(), QStringList({u"status"_s, u"map_restart"_s}));
        QCOMPARE(recalled(field), QStringList({u"status"_s, u"map_restart"_s}));
    }

    void keepsTheNewestTwoHundred()
    {
        QLineEdit field;
        CommandHistory history(&field, path());
        for (int command = 1; command <= 205; ++command)
            history.record(u"say %1"_s.arg(command), {});

        const QStringList entries = history.entries();
        QCOMPARE(entries.size(), 200);
        QCOMPARE(entries.first(), u"say 205"_s);
        QCOMPARE(entries.last(), u"say 6"_s);
    }

    void keptAcrossARestart()
    {
        {
            QLineEdit field;
            CommandHistory history(&field, path());
            for (const QString& command : {u"status"_s, u"map mp_carentan"_s})
                history.record(command, {});
        }
        QLineEdit field;
        const CommandHistory history(&field, path());

        QCOMPARE(history.entries(), QStringList({u"map mp_carentan"_s, u"status"_s}));
    }

    void neverKeepsThePassword_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addRow("as the whole command") << u"s3cret"_s;
        QTest::addRow("inside a command") << u"rcon_password s3cret"_s;
        QTest::addRow("inside a word") << u"say xs3cretx"_s;
    }

    void neverKeepsThePassword()
    {
        QFETCH(QString, command);
        QLineEdit field;
        CommandHistory history(&field, path());
        history.record(u"status"_s, u"s3cret"_s);

        history.record(command, u"s3cret"_s);

        QCOMPARE(history.entries(), QStringList({u"status"_s}));
        QVERIFY(!readFile().contains("s3cret"));
    }

    void dropsEarlierEntriesHoldingANewPassword()
    {
        QLineEdit field;
        CommandHistory history(&field, path());
        history.record(u"rcon_password n3w"_s, u"old"_s);

        history.record(u"status"_s, u"n3w"_s);

        QCOMPARE(history.entries(), QStringList({u"status"_s}));
        QVERIFY(!readFile().contains("n3w"));
    }

    void goesOnWithoutItsFile()
    {
        QLineEdit field;
        // A folder where the file should be: nothing can write it.
        QVERIFY(QDir(folder->path()).mkdir(u"history"_s));
        CommandHistory history(&field, folder->filePath(u"history"_s));

        history.record(u"status"_s, {});
        history.record(u"map_restart"_s, {});

        QCOMPARE(history.entries(), QStringList({u"map_restart"_s, u"status"_s}));
    }

private:
    QString path() const { return folder->filePath(u"history.txt"_s); }
    QByteArray readFile() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<QTemporaryDir> folder;
};

QTEST_MAIN(TestCommandHistory)
#include "tst_command_history.moc"
