// SPDX-License-Identifier: GPL-3.0-or-later
// The player history on SQLite: recording one status table, and a name-part
// search over a million sightings on 500 servers, with the file's size per
// million sightings (see SampleHistory: each sighting an identity of its
// own, the most the file can grow by); and what the watched names cost each
// table on the thread that reads it.
#include "bench/history/sample_history.h"
#include "bench/support/run_benchmarks.h"
#include "history/history_search.h"
#include "history/history_store.h"
#include "history/history_text.h"
#include "history/watched_names.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

namespace {

// A history file of its own, open.
struct History {
    QTemporaryDir folder;
    std::unique_ptr<HistoryStore> store;
    std::unique_ptr<HistoryRecorder> recorder;

    History()
    {
        HistoryPlace place;
        place.filePath = folder.filePath(u"history.sqlite"_s);
        store = std::make_unique<HistoryStore>(place, u"bench"_s);
        store->open();
        recorder = std::make_unique<HistoryRecorder>(*store);
    }
    ~History() { recorder.reset(); }

    double megabytes() const
    {
        // The file as it stays once the journal is folded into it.
        QSqlQuery(store->database()).exec(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
        return static_cast<double>(QFileInfo(folder.filePath(u"history.sqlite"_s)).size()) /
               (1024.0 * 1024.0);
    }
};

// The same players table after table, as a server's players stay on: each
// table adds to their identities and online times.
void BM_RecordTable(benchmark::State& state)
{
    History history;
    QRandomGenerator random(7);
    QList<Sighting> table;
    for (int player = 0; player < state.range(0); ++player)
        table.append(SampleHistory::sightingOf(random));
    qint64 at = SampleHistory::Start;
    for ([[maybe_unused]] auto _ : state) {
        if (!history.recorder->recordTable(u"203.0.113.1:28960"_s, table, false, at += 30))
            state.SkipWithError("recording failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordTable)->Arg(64)->Unit(benchmark::kMicrosecond);

// A full server's tables against a hundred watched names, a watched player
// leaving and coming back every other table.
void BM_WatchedArrivals(benchmark::State& state)
{
    constexpr int Watched = 100;
    QRandomGenerator random(5);
    WatchedNames watched;
    for (int name = 0; name < Watched; ++name)
        watched.add(SampleHistory::sightingOf(random).sentName);
    QStringList with;
    for (int player = 0; player < state.range(0); ++player)
        with.append(SampleHistory::sightingOf(random).sentName);
    const QStringList without = with;
    with.back() = watched.names().first();
    qint64 told = 0;
    bool joins = false;
    for ([[maybe_unused]] auto _ : state) {
        told += watched.arrivals(u"203.0.113.1:28960"_s, (joins = !joins) ? with : without).size();
        benchmark::DoNotOptimize(told);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WatchedArrivals)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_SearchHistory(benchmark::State& state)
{
    constexpr quint32 Seed = 11;
    History history;
    const qint64 sightings = state.range(0);
    const qint64 at = SampleHistory::fill(*history.recorder, sightings, Seed);
    HistorySearch search(*history.store);
    // Four letters of a name seen halfway, which a few other names hold too.
    const QString part =
        searchNameOf(SampleHistory::sightingNumber(sightings / 2, Seed).sentName).mid(1, 4);
    int found = 0;
    for ([[maybe_unused]] auto _ : state) {
        const std::optional<QList<HistoryMatch>> matches = search.find(part, at);
        if (!matches) {
            state.SkipWithError("search failed");
            break;
        }
        found = static_cast<int>(matches->size());
    }
    state.counters["found"] = found;
    state.counters["file_MB_per_million"] =
        history.megabytes() * 1'000'000.0 / static_cast<double>(sightings);
}
BENCHMARK(BM_SearchHistory)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
