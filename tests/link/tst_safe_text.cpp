// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/safe_text.h"
#include "tests/support/warning_free_test.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestSafeText : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void names_data();
    void names();
};

void TestSafeText::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("canQuote");
    QTest::addColumn<QString>("safe");

    QTest::addRow("plain") << u"Big Bob"_s << true << u"Big Bob"_s;
    QTest::addRow("colour codes and Latin-1") << u"^1Jürgen^7"_s << true << u"^1Jürgen^7"_s;
    QTest::addRow("double quote and semicolon") << u"a\"; quit"_s << false << u"a quit"_s;
    QTest::addRow("delete") << u"a\x7f"_s << false << u"a"_s;
    QTest::addRow("outside Latin-1") << u"mp_\u0416"_s << false << u"mp_"_s;
    QTest::addRow("pair of surrogates") << u"x\U0001F600y"_s << false << u"xy"_s;
    QTest::addRow("line feed") << u"a\nquit"_s << false << u"aquit"_s;
    QTest::addRow("tab") << u"a\tb"_s << false << u"ab"_s;
    QTest::addRow("only unsafe") << u"\"\r\n"_s << false << QString();
}

void TestSafeText::names()
{
    QFETCH(QString, name);
    QFETCH(bool, canQuote);
    QFETCH(QString, safe);

    QCOMPARE(canQuoteName(name), canQuote);
    QCOMPARE(safeName(name), safe);
}

QTEST_GUILESS_MAIN(TestSafeText)
#include "tst_safe_text.moc"
