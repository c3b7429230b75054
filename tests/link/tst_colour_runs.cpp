// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/colour_runs.h"
#include "link/reply_text.h"
#include "tests/support/warning_free_test.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(QList<ColourRun>)

// Names cut into the pieces their colour codes paint.
class TestColourRuns : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void cutsAtColourCodes_data();
    void cutsAtColourCodes();
};

void TestColourRuns::cutsAtColourCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<ColourRun>>("runs");
    const int none = ColourRun::NoColour;
    QTest::addRow("plain") << u"Harbour"_s << QList<ColourRun>{{none, u"Harbour"_s}};
    QTest::addRow("codes") << u"^3Ravlo ^7emulator"_s
                           << QList<ColourRun>{{3, u"Ravlo "_s}, {7, u"emulator"_s}};
    QTest::addRow("text before the first code")
        << u"A^1B"_s << QList<ColourRun>{{none, u"A"_s}, {1, u"B"_s}};
    QTest::addRow("code at the end") << u"Name^7"_s << QList<ColourRun>{{none, u"Name"_s}};
    QTest::addRow("two codes in a row") << u"^1^2x"_s << QList<ColourRun>{{2, u"x"_s}};
    QTest::addRow("caret before a caret is drawn")
        << u"a^^1b"_s << QList<ColourRun>{{none, u"a^"_s}, {1, u"b"_s}};
    QTest::addRow("lone caret at the end is drawn") << u"a^"_s << QList<ColourRun>{{none, u"a^"_s}};
    QTest::addRow("letters fold into eight colours")
        << u"^9x^ay"_s << QList<ColourRun>{{1, u"x"_s}, {1, u"y"_s}};
    QTest::addRow("empty") << QString() << QList<ColourRun>{};
}

void TestColourRuns::cutsAtColourCodes()
{
    QFETCH(QString, text);
    QFETCH(QList<ColourRun>, runs);
    QCOMPARE(colourRuns(text), runs);
    // The pieces hold exactly what a name without its codes shows.
    QString joined;
    for (const ColourRun& run : runs)
        joined += run.text;
    QCOMPARE(joined, stripColourCodes(text));
}

QTEST_MAIN(TestColourRuns)
#include "tst_colour_runs.moc"
