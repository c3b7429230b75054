// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/warning_free_test.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

WarningFreeTest::WarningFreeTest()
{
    // The credential store's plugin is found in the build tree as an
    // installed program finds its own, from initTestCase() on.
    QCoreApplication::addLibraryPath(QStringLiteral(RAVLO_PLUGIN_BUILD_FOLDER));
}

void WarningFreeTest::init()
{
    // The offscreen platform that runs the tests headless cannot raise a
    // window, grab the keyboard or pass size hints to a window manager, and
    // says so; that is the platform's limit, not a fault of ours.
    static const QRegularExpression unexpected(
        u"^(?!This plugin does not support (raise\\(\\)|grabbing the keyboard|"
        "propagateSizeHints\\(\\))).*"_s,
        QRegularExpression::DotMatchesEverythingOption);
    QTest::failOnWarning(unexpected);
}
