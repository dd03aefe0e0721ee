// The progress screen for a client with five years of daily practice: 2,000 lessons of 50
// exercises each (100,000 exercises). Timed from nothing to a drawn window: the screen is
// built, its queries answered, its charts laid out and painted (grab() paints every pixel).
//
// BM_OpenProgressScreen_Store answers from the program's SQLite history file, open as the
// program keeps it; BM_OpenProgressScreen_InMemory from a history held in memory, so it times
// the screen alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QPixmap>
#include <QTemporaryDir>

#include "FiveYearHistory.h"

#include "../tests/core/fakes/FakeHistory.h"
#include "../tests/core/fakes/Fakes.h"
#include "ui/screens/ProgressScreen.h"

#include <QLabel>

namespace {

constexpr int kLessons = 2000;
constexpr int kExercisesPerLesson = 50;

tutor::testing::FakeHistory& fiveYears()
{
    static tutor::testing::FakeHistory history = [] {
        tutor::testing::FakeHistory h;
        const QDate first(2021, 3, 1);
        const char* lessons[] = {"words1", "words2", "sent1", "func1"};
        const int modules[] = {1, 1, 2, 4};
        for (int i = 0; i < kLessons; ++i) {
            // Most days, now and then two lessons a day: 2,000 lessons over five years.
            const QDate day = first.addDays(i * 1826 / kLessons);
            const int kind = i % 4;
            h.add(1, modules[kind], lessons[kind], day.toString(Qt::ISODate).toStdString(), 40 + (i * 7) % 60,
                  (i % 11) * 0.45, 18 + i % 15, i < 100, i % 2 ? "16:30:00" : "09:15:00")
                .exercises = kExercisesPerLesson;
        }
        // The items the table ranks: every word of the lessons, seen again and again.
        for (int i = 0; i < 5000; ++i) {
            tutor::TroubleItem item{modules[i % 4], lessons[i % 4], "cue " + std::to_string(i), "answer " + std::to_string(i),
                                    20, i % 9, i % 13, "2026-02-27 10:00:00", i % 3 ? "2026-02-20 10:00:00" : ""};
            h.items.push_back({"1", item});
        }
        h.goals["1"] = 120;
        return h;
    }();
    return history;
}

// What the therapist waits for: the screen shown at a large size and painted.
void showAndDraw(tutor::ui::ProgressScreen& screen)
{
    screen.resize(1800, 1000);
    screen.show();
    QCoreApplication::processEvents();
    const QPixmap drawn = screen.grab();
    benchmark::DoNotOptimize(drawn.cacheKey());
}

void BM_OpenProgressScreen_InMemory(benchmark::State& state)
{
    auto& history = fiveYears();
    tutor::testing::FakeMessageBoxes boxes;
    tutor::testing::FakeClock clock;
    clock.now.tm_mon = 1;
    clock.now.tm_mday = 27; // 2026-02-27
    for (auto _ : state) {
        tutor::ui::ProgressScreen screen(history, "1", "Ann Lee", clock, boxes);
        showAndDraw(screen);
    }
}
BENCHMARK(BM_OpenProgressScreen_InMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenProgressScreen_Store(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("history.sqlite")).toStdString();
    tutor::bench::writeFiveYearHistory(path, "1");
    tutor::HistoryStore store(path);
    if (!store.open()) {
        state.SkipWithError("the history file does not open");
        return;
    }
    tutor::testing::FakeMessageBoxes boxes;
    tutor::testing::FakeClock clock; // 2026-03-07, a week after the last lesson
    int points = 0;
    for (auto _ : state) {
        tutor::ui::ProgressScreen screen(store, "1", "Ann Lee", clock, boxes);
        showAndDraw(screen);
        points = screen.summary()->text().section(QLatin1Char(' '), 0, 0).toInt();
    }
    if (points != tutor::bench::kFiveYearLessons)
        state.SkipWithError("the screen does not show every lesson");
}
BENCHMARK(BM_OpenProgressScreen_Store)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
