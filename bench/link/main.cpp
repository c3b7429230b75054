// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/support/run_benchmarks.h"

#include <QCoreApplication>

// The waiting query needs an event loop, so the benchmarks run inside a
// QCoreApplication.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
