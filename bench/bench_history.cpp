// The exercise history at the size of five years of daily practice: recording one exercise
// (its one transaction, flushed to disk), the questions the progress screen asks of 2,000
// lessons and 100,000 exercises, the CSV export of all of it, and the spaced review's questions.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "FiveYearHistory.h"
#include "app/Clock.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "history/SqliteDb.h"

using namespace tutor;

namespace {

const std::string kClient = "4";
constexpr int kLessons = bench::kFiveYearLessons;

class BenchClock final : public Clock {
public:
    std::tm localNow() const override
    {
        std::tm t{};
        t.tm_year = 126;
        t.tm_mon = 2;
        t.tm_mday = 7;
        t.tm_hour = 10;
        return t;
    }
    long long monotonicMs() const override { return ms; }
    long long ms = 0;
};

std::string benchFolder()
{
    static const std::string folder = [] {
        // TUTOR_BENCH_FOLDER keeps the files, to look at them afterwards.
        if (const char* kept = std::getenv("TUTOR_BENCH_FOLDER"))
            return std::string(kept);
        std::string pattern = (std::filesystem::temp_directory_path() / "tutor-bench-XXXXXX").string();
        const std::string made = ::mkdtemp(pattern.data());
        std::atexit([] { std::filesystem::remove_all(benchFolder()); });
        return made;
    }();
    return folder;
}

// Five years of lessons, one or two a day, written straight into the store's tables in one
// transaction (recording them one exercise at a time would take an hour of flushes).
const std::string& fiveYearHistory()
{
    static const std::string path = [] {
        const std::string p = benchFolder() + "/five-years/history.sqlite";
        bench::writeFiveYearHistory(p, kClient);
        return p;
    }();
    return path;
}

void BM_RecordOneExercise(benchmark::State& state)
{
    const std::string path = benchFolder() + "/record/history.sqlite";
    HistoryStore store(path);
    if (!store.open())
        state.SkipWithError("the history file does not open");
    BenchClock clock;
    std::unique_ptr<HistoryRecorder> recorder;
    int n = 0;
    int saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Lessons of 40 exercises, one after another.
        if (n % 40 == 0) {
            if (recorder)
                saved += recorder->exercisesSaved();
            recorder = std::make_unique<HistoryRecorder>(store, clock, kClient, [] { return RunOptions{}; });
        }
        ++n;
        clock.ms += 5000;
        TrialEvent e;
        e.kind = TrialEventKind::Shown;
        e.lessonFile = "fruit";
        e.lessonTitle = "Fruit";
        e.module = 1;
        e.exercise = n;
        e.cue = e.answer = "pear" + std::to_string(n % 25);
        recorder->record(e); // the first of a lesson begins its run: not part of the measure
        e.kind = TrialEventKind::Answered;
        e.response = "pare";
        e.attempt = 1;
        e.msSinceShown = 1500;
        recorder->record(e);
        state.ResumeTiming();
        // The right answer finishes the exercise: its one transaction with both answers.
        e.response = e.answer;
        e.correct = true;
        e.attempt = 2;
        e.msSinceShown = 3000;
        recorder->record(e);
    }
    saved += recorder ? recorder->exercisesSaved() : 0;
    if (saved != n)
        state.SkipWithError("an exercise was not saved");
}
BENCHMARK(BM_RecordOneExercise)->Iterations(1)->Repetitions(300)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// What the progress screen asks when it opens, from a store not yet open.
void BM_ProgressScreenQueries(benchmark::State& state)
{
    const std::string& path = fiveYearHistory();
    for (auto _ : state) {
        HistoryStore store(path);
        const HistoryFilter all{kClient, 0, ""};
        auto sessions = store.sessions(all);
        auto weeks = store.weeklyMinutes(all, "2026-03-07");
        auto items = store.troubleItems(all, 20);
        auto lessons = store.lessons(kClient);
        const int goal = store.weeklyGoalMinutes(kClient);
        if (sessions.size() != kLessons || weeks.size() < 260 || items.empty() || lessons.size() != 40 || goal != 120)
            state.SkipWithError("the history is not what was generated");
        benchmark::DoNotOptimize(sessions);
    }
}
BENCHMARK(BM_ProgressScreenQueries)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Each question alone, on an open store: 0 sessions, 1 weekly minutes, 2 troublesome items, 3 lessons.
void BM_ProgressQuestion(benchmark::State& state)
{
    HistoryStore store(fiveYearHistory());
    store.open();
    const HistoryFilter all{kClient, 0, ""};
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: benchmark::DoNotOptimize(store.sessions(all)); break;
        case 1: benchmark::DoNotOptimize(store.weeklyMinutes(all, "2026-03-07")); break;
        case 2: benchmark::DoNotOptimize(store.troubleItems(all, 20)); break;
        case 3: benchmark::DoNotOptimize(store.lessons(kClient)); break;
        }
    }
}
BENCHMARK(BM_ProgressQuestion)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// One lesson's sessions, as the screen's filter asks.
void BM_SessionsOfOneLesson(benchmark::State& state)
{
    HistoryStore store(fiveYearHistory());
    store.open();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.sessions({kClient, 0, "lesson7"}));
}
BENCHMARK(BM_SessionsOfOneLesson)->Unit(benchmark::kMillisecond);

void BM_ExportCsv(benchmark::State& state)
{
    HistoryStore store(fiveYearHistory());
    store.open();
    const std::string out = benchFolder() + "/export.csv";
    std::string error;
    for (auto _ : state) {
        if (!store.exportCsv({kClient, 0, ""}, out, error))
            state.SkipWithError(error.c_str());
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

// The spaced review from five years of history (1,000 items over four modules), each from a
// store not yet open, as the program asks after a client is chosen: the main menu's due count
// (budget 20 ms), and the review lesson's items (budget 50 ms).
void BM_ReviewDueCount(benchmark::State& state)
{
    const std::string& path = fiveYearHistory();
    int due = 0;
    for (auto _ : state) {
        HistoryStore store(path);
        due = store.dueCount(kClient, 1, "2026-03-07");
        benchmark::DoNotOptimize(due);
    }
    if (due <= 0)
        state.SkipWithError("nothing is due in the generated history");
    state.counters["due"] = due;
}
BENCHMARK(BM_ReviewDueCount)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReviewItems(benchmark::State& state)
{
    const std::string& path = fiveYearHistory();
    std::size_t items = 0;
    for (auto _ : state) {
        HistoryStore store(path);
        const auto review = store.dueItems(kClient, 1, "2026-03-07", 20);
        items = review.size();
        benchmark::DoNotOptimize(review);
    }
    if (items != 20)
        state.SkipWithError("the review is not full");
}
BENCHMARK(BM_ReviewItems)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole schedule worked out again from 100,000 exercises (what the migration to the review's
// schema does once for a file with five years of history).
void BM_ReviewRebuild(benchmark::State& state)
{
    HistoryStore store(fiveYearHistory());
    store.open();
    for (auto _ : state) {
        if (!store.rebuildReview())
            state.SkipWithError("the schedule was not rebuilt");
    }
}
BENCHMARK(BM_ReviewRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
