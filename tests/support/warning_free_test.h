// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// The base of every test class: a Qt warning that a test does not expect
// (a broken connection, a missing object, a failed write) fails that test.
// Qt forgets the rule after each test function and data row, so it is set
// again in init(); a class with its own init() calls this one first.
class WarningFreeTest : public QObject {
    Q_OBJECT

public:
    WarningFreeTest();

protected Q_SLOTS:
    void init();
};
