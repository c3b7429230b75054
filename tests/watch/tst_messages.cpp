// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/warning_free_test.h"
#include "watch/chat_line.h"
#include "watch/phrase_file.h"
#include "watch/phrase_rotation.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using namespace Qt::StringLiterals;

class TestMessages : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void rotation_data();
    void rotation();
    void lineCheck_data();
    void lineCheck();
    void phraseFile_data();
    void phraseFile();
    void phrasesSurviveARestart();
};

void TestMessages::rotation_data()
{
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<bool>("shuffled");
    // Drawn in turn by the rotation; each draw is taken modulo its bound.
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QStringList>("said");

    const QStringList rules{u"No camping"_s, u"Be nice"_s, u"Visit our site"_s};
    QTest::addRow("in turn, two rounds")
        << rules << false << QList<int>{}
        << QStringList{u"No camping"_s, u"Be nice"_s, u"Visit our site"_s,
                       u"No camping"_s, u"Be nice"_s, u"Visit our site"_s};
    // Each round shuffles from its last place down: the first round swaps
    // places 2 and 0, then 1 with itself; the second leaves 2, swaps 1 and 0.
    QTest::addRow("shuffled, two rounds, each line once a round")
        << rules << true << QList<int>{0, 1, 2, 0}
        << QStringList{u"Visit our site"_s, u"Be nice"_s,    u"No camping"_s,
                       u"Be nice"_s,        u"No camping"_s, u"Visit our site"_s};
    // The second round comes out as Visit, Be nice, No camping: its first line
    // would repeat the last one said, so first and last trade places.
    QTest::addRow("shuffled: no line twice where rounds meet")
        << rules << true << QList<int>{2, 1, 0, 1}
        << QStringList{u"No camping"_s, u"Be nice"_s, u"Visit our site"_s,
                       u"No camping"_s, u"Be nice"_s, u"Visit our site"_s};
    QTest::addRow("one line") << QStringList{u"Hi"_s} << true << QList<int>{}
                              << QStringList{u"Hi"_s, u"Hi"_s};
    QTest::addRow("no lines") << QStringList{} << true << QList<int>{}
                              << QStringList{QString(), QString()};
}

void TestMessages::rotation()
{
    QFETCH(QStringList, phrases);
    QFETCH(bool, shuffled);
    QFETCH(QList<int>, draws);
    QFETCH(QStringList, said);

    std::deque<int> left(draws.begin(), draws.end());
    PhraseRotation rotation([&left](int bound) {
        const int draw = left.empty() ? 0 : left.front();
        if (!left.empty())
            left.pop_front();
        return draw % bound;
    });
    rotation.setShuffled(shuffled);
    rotation.setPhrases(phrases);

    QStringList got;
    for (qsizetype index = 0; index < said.size(); ++index)
        got.append(rotation.next());
    QCOMPARE(got, said);
    QVERIFY(left.empty());
}

void TestMessages::lineCheck_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("problem");

    QTest::addRow("plain") << u"^2Welcome^7, play fair!"_s << QString();
    QTest::addRow("Latin-1") << u"Grüße aus Köln"_s << QString();
    QTest::addRow("double quote") << u"say \"hi\""_s << u"A line cannot hold a double quote."_s;
    QTest::addRow("line feed") << u"hi\nquit"_s << u"A line cannot hold a control character."_s;
    QTest::addRow("tab") << u"a\tb"_s << u"A line cannot hold a control character."_s;
    QTest::addRow("beyond Latin-1") << u"Привет"_s << u"A line can only hold Latin-1 characters."_s;
}

void TestMessages::lineCheck()
{
    QFETCH(QString, line);
    QFETCH(QString, problem);

    QCOMPARE(chatLineProblem(line), problem);
}

void TestMessages::phraseFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("phrases");

    QTest::addRow("lines") << QByteArray("One\nTwo\n") << QStringList{u"One"_s, u"Two"_s};
    QTest::addRow("blank lines left out, spaces kept")
        << QByteArray("\n One \n   \nTwo") << QStringList{u" One "_s, u"Two"_s};
    QTest::addRow("CR LF") << QByteArray("One\r\nTwo\r\n") << QStringList{u"One"_s, u"Two"_s};
    QTest::addRow("Latin-1") << QByteArray("Gr\xFC\xDF"
                                           "e\n")
                             << QStringList{u"Grüße"_s};
    QTest::addRow("empty") << QByteArray() << QStringList{};
}

void TestMessages::phraseFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, phrases);

    QTemporaryDir folder;
    const QString path = phraseFilePath(folder.filePath(u"ravlo.ini"_s));
    QCOMPARE(path, folder.filePath(u"phrases.txt"_s));
    QFile output(path);
    QVERIFY(output.open(QIODevice::WriteOnly));
    output.write(file);
    output.close();

    QCOMPARE(readPhrases(path), phrases);
}

void TestMessages::phrasesSurviveARestart()
{
    QTemporaryDir folder;
    const QString path = phraseFilePath(folder.filePath(u"ravlo.ini"_s));
    QCOMPARE(readPhrases(path), QStringList{});

    const QStringList phrases{u"^1Rules^7: no camping"_s, u"Grüße"_s};
    QVERIFY(writePhrases(path, phrases));

    QCOMPARE(readPhrases(path), phrases);
    QFile input(path);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QCOMPARE(input.readAll(), QByteArray("^1Rules^7: no camping\nGr\xFC\xDF"
                                         "e\n"));
}

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
