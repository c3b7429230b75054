#include "bench/support/run_benchmarks.h"
#include "link/server_session.h"
#include "ui/console/console_window.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// One answer datagram of about 1 KB as the status channel delivers it: the
// header, "print" and sixteen lines of server text.
QString kilobyteDatagram()
{
    QString datagram = QString::fromLatin1("\xFF\xFF\xFF\xFFprint\n");
    const QString line = u"  2     0   29 465030 Some Name^7       50 203.0.113.40:28960\n"_s;
    for (int lineNumber = 0; lineNumber < 16; ++lineNumber)
        datagram += line;
    return datagram;
}

void BM_ConsoleAppend(benchmark::State& state)
{
    const QString datagram = kilobyteDatagram();
    const auto count = state.range(0);
    ServerSession session;
    const QTemporaryDir folder;
    for (auto _ : state) {
        state.PauseTiming();
        auto console = std::make_unique<ConsoleWindow>(
            session, [] { return u"bench"_s; }, folder.filePath(u"ravlo.ini"_s));
        state.ResumeTiming();
        for (qint64 index = 0; index < count; ++index)
            console->onStatusReply(datagram);
        state.PauseTiming();
        console.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * count * datagram.size());
}
BENCHMARK(BM_ConsoleAppend)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The console needs a widget application, but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
