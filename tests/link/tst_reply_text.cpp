// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/reply_text.h"
#include "tests/support/warning_free_test.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

class TestReplyText : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void trimSpaces_data();
    void trimSpaces();
    void splitReplyLines_data();
    void splitReplyLines();
    void replaceAll_data();
    void replaceAll();
    void splitHead_data();
    void splitHead();
    void popLastWord_data();
    void popLastWord();
    void stripColourCodes_data();
    void stripColourCodes();
    void cvarValueOf_data();
    void cvarValueOf();
    void numberAtStart_data();
    void numberAtStart();
    void textWithoutNumberReadsZero_data();
    void textWithoutNumberReadsZero();
};

void TestReplyText::trimSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");

    QTest::addRow("spaces on both ends") << u"  a b  "_s << u"a b"_s;
    QTest::addRow("only spaces") << u"   "_s << QString();
    QTest::addRow("tab, CR, LF and NUL are kept") << u"\t a\r\n\0 "_s << u"\t a\r\n\0"_s;
}

void TestReplyText::trimSpaces()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(::trimSpaces(text), trimmed);
}

void TestReplyText::splitReplyLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("skipCount");
    QTest::addColumn<QStringList>("lines");

    QTest::addRow("text after the last line feed is dropped")
        << u"print\nA\nB"_s << 1 << QStringList{u"A"_s};
    QTest::addRow("empty lines are kept")
        << u"print\n\n\nx\n"_s << 1 << QStringList{{}, {}, u"x"_s};
    QTest::addRow("no line feed, no line") << u"print"_s << 0 << QStringList();
    QTest::addRow("header only") << u"\xFF\xFF\xFF\xFFprint\n"_s << 1 << QStringList();
    QTest::addRow("lines are not trimmed, CR kept")
        << u"h\n  A \r\n\tB\0\n"_s << 1 << QStringList{u"  A \r"_s, u"\tB\0"_s};
    QTest::addRow("skip 0 keeps the first line") << u"a\nb\n"_s << 0 << QStringList{u"a"_s, u"b"_s};
    QTest::addRow("skip beyond the lines") << u"a\nb\n"_s << 5 << QStringList();

    QStringList many;
    for (int i = 1; i <= 1500; ++i)
        many.append(QString::number(i));
    QTest::addRow("beyond 1000 lines the list grows")
        << (u"print\n"_s + many.join(u'\n') + u'\n') << 1 << many;
}

void TestReplyText::splitReplyLines()
{
    QFETCH(QString, text);
    QFETCH(int, skipCount);
    QFETCH(QStringList, lines);
    QCOMPARE(::splitReplyLines(text, skipCount), lines);
}

void TestReplyText::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("result");

    QTest::addRow("every line feed") << u"a\nb\n"_s << u"\n"_s << u"\r\n"_s << u"a\r\nb\r\n"_s;
    QTest::addRow("a CR already there is doubled")
        << u"a\r\nb"_s << u"\n"_s << u"\r\n"_s << u"a\r\r\nb"_s;
    QTest::addRow("inserted text is not searched again")
        << u"axbx"_s << u"x"_s << u"xx"_s << u"axxbxx"_s;
    QTest::addRow("no occurrence") << u"abc"_s << u"\n"_s << u"\r\n"_s << u"abc"_s;
    QTest::addRow("empty replacement removes") << u"a--b--"_s << u"--"_s << QString() << u"ab"_s;
    QTest::addRow("empty search changes nothing") << u"abc"_s << QString() << u"x"_s << u"abc"_s;
}

void TestReplyText::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QString, result);
    QCOMPARE(::replaceAll(text, search, replacement), result);
}

void TestReplyText::splitHead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("rest");

    QTest::addRow("address and port")
        << u"  192.0.2.1:12203"_s << QChar(u':') << u"192.0.2.1"_s << u"12203"_s;
    QTest::addRow("mode list entry") << u"1 - ON"_s << QChar(u' ') << u"1"_s << u"- ON"_s;
    QTest::addRow("no separator") << u"  mp_harbor  "_s << QChar(u':') << u"mp_harbor"_s
                                  << QString();
    QTest::addRow("rest keeps its spaces") << u" a:  b "_s << QChar(u':') << u"a"_s << u"  b"_s;
    QTest::addRow("settings entry")
        << u"mp_harbor=Harbor"_s << QChar(u'=') << u"mp_harbor"_s << u"Harbor"_s;
    QTest::addRow("NUL separated section")
        << u"a=1\0b=2\0"_s << QChar(u'\0') << u"a=1"_s << u"b=2\0"_s;
    QTest::addRow("separator first") << u":x"_s << QChar(u':') << QString() << u"x"_s;
    QTest::addRow("tabs are not trimmed")
        << u"\tab\t "_s << QChar(u':') << u"\tab\t"_s << QString();
    QTest::addRow("empty text") << QString() << QChar(u' ') << QString() << QString();
}

void TestReplyText::splitHead()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(QString, head);
    QFETCH(QString, rest);
    QCOMPARE(::splitHead(text, separator), head);
    QCOMPARE(text, rest);
}

void TestReplyText::popLastWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("rest");

    QTest::addRow("runs of spaces disappear") << u"a  b"_s << u"b"_s << u"a"_s;
    QTest::addRow("no space") << u"abc"_s << u"abc"_s << QString();
    QTest::addRow("ending in a space") << u"a b "_s << QString() << u"a b"_s;
    QTest::addRow("rest trimmed at both ends") << u"  7 x"_s << u"x"_s << u"7"_s;
    QTest::addRow("a tab is part of the word") << u"a\tb c\r"_s << u"c\r"_s << u"a\tb"_s;
    QTest::addRow("empty text") << QString() << QString() << QString();
}

void TestReplyText::popLastWord()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, rest);
    QCOMPARE(::popLastWord(text), word);
    QCOMPARE(text, rest);
}

void TestReplyText::stripColourCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");

    QTest::addRow("codes inside a name") << u"^1Red^7Guy"_s << u"RedGuy"_s;
    QTest::addRow("a caret before a caret is drawn") << u"a^^b"_s << u"a^"_s;
    QTest::addRow("a name ending in a caret, then the server's white")
        << u"Trail^^7"_s << u"Trail^"_s;
    QTest::addRow("carets in a row") << u"^^^"_s << u"^^^"_s;
    QTest::addRow("final lone caret") << u"ab^"_s << u"ab^"_s;
    QTest::addRow("no codes") << u"Big Bob"_s << u"Big Bob"_s;
    QTest::addRow("only codes") << u"^1^7"_s << QString();
}

void TestReplyText::stripColourCodes()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QCOMPARE(::stripColourCodes(text), plain);
}

void TestReplyText::cvarValueOf_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("value");

    QTest::addRow("value before the caret")
        << uR"("g_gametype" is:"sd^7" default:"dm^7")"_s << u"sd"_s;
    QTest::addRow("spaces inside the value")
        << uR"("sv_hostname" is:"Big One^7")"_s << u"Big One"_s;
    QTest::addRow("empty value") << uR"("scr_killcam" is:"^7" default:"1^7")"_s << QString();
    QTest::addRow("one character after the colon is skipped")
        << uR"("scr_killcam" is: "1^7")"_s << u"\"1"_s;
    QTest::addRow("caret before the marker is ignored") << uR"(^3"x" is:"5^7")"_s << u"5"_s;
    QTest::addRow("no caret after the start") << uR"("x" is:"abc")"_s << QString();
    QTest::addRow("caret only before the start") << u"is:^"_s << QString();
    QTest::addRow("marker at the end") << u"\"x\" is:"_s << QString();
    QTest::addRow("no marker") << uR"(Unknown command "x^7")"_s << QString();
    QTest::addRow("empty line") << QString() << QString();
}

void TestReplyText::cvarValueOf()
{
    QFETCH(QString, line);
    QFETCH(QString, value);
    QCOMPARE(::cvarValueOf(line), value);
}

void TestReplyText::numberAtStart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<qint64>("number");

    constexpr qint64 Low = std::numeric_limits<qint32>::min();
    constexpr qint64 High = std::numeric_limits<qint32>::max();
    QTest::addRow("digits") << u"42"_s << Low << High << qint64(42);
    QTest::addRow("leading spaces and text after")
        << u"   29 465030"_s << Low << High << qint64(29);
    QTest::addRow("letters end the number") << u"12ms"_s << Low << High << qint64(12);
    QTest::addRow("negative") << u"-3"_s << Low << High << qint64(-3);
    QTest::addRow("plus sign") << u"+5"_s << Low << High << qint64(5);
    QTest::addRow("fraction rounds down") << u"12.4"_s << Low << High << qint64(12);
    QTest::addRow("fraction rounds up") << u"12.6"_s << Low << High << qint64(13);
    QTest::addRow("half rounds away from zero") << u"-2.5"_s << Low << High << qint64(-3);
    QTest::addRow("fraction without whole part") << u".7"_s << Low << High << qint64(1);
    QTest::addRow("above the range") << u"99999999999"_s << Low << High << High;
    QTest::addRow("below the range")
        << u"-40000"_s << qint64(-32768) << qint64(32767) << qint64(-32768);
    QTest::addRow("hundreds of digits") << QString(400, u'9') << Low << High << High;
}

void TestReplyText::numberAtStart()
{
    QFETCH(QString, text);
    QFETCH(qint64, min);
    QFETCH(qint64, max);
    QFETCH(qint64, number);
    QCOMPARE(::numberAtStart(text, min, max), number);
}

void TestReplyText::textWithoutNumberReadsZero_data()
{
    QTest::addColumn<QString>("text");

    QTest::addRow("empty") << QString();
    QTest::addRow("word") << u"CNCT"_s;
    QTest::addRow("only spaces") << u"   "_s;
    QTest::addRow("sign alone") << u"-"_s;
    QTest::addRow("point alone") << u"."_s;
    QTest::addRow("space after the sign") << u"- 5"_s;
    QTest::addRow("tab before the digits") << u"\t5"_s;
    QTest::addRow("digits after letters") << u"abc12"_s;
    QTest::addRow("non-ASCII digits") << u"\u0663"_s;
}

void TestReplyText::textWithoutNumberReadsZero()
{
    QFETCH(QString, text);
    QCOMPARE(::numberAtStart(text, -100, 100), qint64(0));
}

QTEST_GUILESS_MAIN(TestReplyText)
#include "tst_reply_text.moc"
