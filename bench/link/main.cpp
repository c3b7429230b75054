#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The waiting query needs an event loop, so the benchmarks run inside a
// QCoreApplication.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
