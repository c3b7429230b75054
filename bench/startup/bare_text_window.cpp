// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the bar's start-up: a bare Qt window showing one line of
// text, and nothing else.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Ravlo 1.2"));
    label.show();
    return QApplication::exec();
}
