// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/password_echo.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPasswordEcho : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void masking_data();
    void masking();
};

void TestPasswordEcho::masking_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");

    QTest::addRow("the engine took the password for the command")
        << u"secret"_s << u"unknown command: secret\n"_s << u"unknown command: ********\n"_s;
    QTest::addRow("inside other text")
        << u"secret"_s << u"map wn command: secret"_s << u"map wn command: ********"_s;
    QTest::addRow("inside a word") << u"pass"_s << u"bypassed"_s << u"by********ed"_s;
    QTest::addRow("twice, side by side")
        << u"ab"_s << u"x abab y ab"_s << u"x ******** y ********"_s;
    QTest::addRow("the second word of a password holding a space")
        << u"two words"_s << u"unknown command: words\n"_s << u"unknown command: ********\n"_s;
    QTest::addRow("the whole password holding a space")
        << u"two words"_s << u"Bad: \"two words\""_s << u"Bad: \"********\""_s;
    QTest::addRow("a word of the password inside another word is left")
        << u"two words"_s << u"swords and twofold"_s << u"swords and twofold"_s;
    QTest::addRow("an answer without it")
        << u"secret"_s << u"\"g_gametype\" is:\"dm^7\""_s << u"\"g_gametype\" is:\"dm^7\""_s;
    QTest::addRow("an empty password masks nothing") << QString() << u"abc"_s << u"abc"_s;
    QTest::addRow("case counts") << u"Secret"_s << u"unknown command: secret"_s
                                 << u"unknown command: secret"_s;
}

void TestPasswordEcho::masking()
{
    QFETCH(QString, password);
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    QCOMPARE(maskPassword(answer, password), shown);
    QCOMPARE(echoesPassword(answer, password), shown != answer);
}

QTEST_GUILESS_MAIN(TestPasswordEcho)
#include "tst_password_echo.moc"
