// The exercise history is killed (SIGKILL) at random moments while lessons are recorded
// through the real recorder and store. After each kill the file opens, passes SQLite's
// integrity check, and holds every exercise the recorder had finished, each with its item's
// review schedule.
//
// The count is TUTOR_KILL_CYCLES (default 200 here; the reliability bench run sets 1000).

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "ReliabilitySupport.h"
#include "fakes/Fakes.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "history/SqliteDb.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

constexpr int kDefaultCycles = 200;
constexpr int kExercisesPerLesson = 12;

// The event of exercise n of the lesson being recorded.
TrialEvent eventOf(TrialEventKind kind, int n, long long ms)
{
    TrialEvent e;
    e.kind = kind;
    e.lessonFile = "kill";
    e.lessonTitle = "Kill";
    e.module = 1;
    e.exercise = (n - 1) % kExercisesPerLesson + 1;
    e.cue = std::to_string(n);
    e.answer = e.cue;
    e.msSinceShown = ms;
    return e;
}

} // namespace

TEST(HistoryKillTest, every_finished_exercise_survives_a_kill_and_the_file_stays_whole)
{
    TempDir dir;
    const std::string path = dir.file("clients/history.sqlite");
    std::mt19937 random{20261213};
    const int cycles = killCycles(kDefaultCycles);
    int acknowledged = 0; // exercises 1..acknowledged must be in the file
    int unacknowledged = 0;
    int inFile = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        // The child: lessons one after another, each exercise answered wrong, then right.
        std::unique_ptr<FakeClock> clock;
        std::unique_ptr<HistoryStore> store;
        std::unique_ptr<HistoryRecorder> recorder;
        const auto acked = killWhileWriting(random, inFile + 1, 60000, [&](int n) {
            if (!store) {
                clock = std::make_unique<FakeClock>();
                store = std::make_unique<HistoryStore>(path);
                store->setErrorReporter([](const std::string& m) {
                    std::fprintf(stderr, "%s\n", m.c_str());
                    ::_exit(5);
                });
            }
            if (!recorder)
                recorder = std::make_unique<HistoryRecorder>(*store, *clock, "4", [] { return RunOptions{}; });
            clock->ms += 1000;
            recorder->record(eventOf(TrialEventKind::Shown, n, 0));
            TrialEvent wrong = eventOf(TrialEventKind::Answered, n, 400);
            wrong.response = "wrong";
            wrong.attempt = 1;
            recorder->record(wrong);
            TrialEvent right = eventOf(TrialEventKind::Answered, n, 800);
            right.response = right.answer;
            right.correct = true;
            right.attempt = 2;
            recorder->record(right); // finished: saved before this returns
            if (n % kExercisesPerLesson == 0)
                recorder.reset(); // the lesson ends; the next begins
            return true;
        });
        if (!acked.empty())
            acknowledged = acked.back();

        if (!std::filesystem::exists(path)) { // killed before the file was made
            ASSERT_EQ(acknowledged, 0) << "cycle " << cycle;
            continue;
        }
        history::Database db;
        std::string error;
        ASSERT_TRUE(db.open(path, false, error)) << "cycle " << cycle << ": " << error;
        ASSERT_EQ(db.scalarText("PRAGMA integrity_check"), "ok") << "cycle " << cycle;
        if (db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'exercises'") == 0) { // before its tables
            ASSERT_EQ(acknowledged, 0) << "cycle " << cycle;
            continue;
        }
        // Every acknowledged exercise, whole with both its answers; at most the one being saved besides.
        const long long whole = db.scalar(
            "SELECT COUNT(*) FROM exercises e WHERE (SELECT COUNT(*) FROM answers a WHERE a.exercise = e.id) = 2"
            " AND e.ms_to_correct = 800");
        const long long all = db.scalar("SELECT COUNT(*) FROM exercises");
        const long long highest = db.scalar("SELECT COALESCE(MAX(CAST(cue AS INTEGER)), 0) FROM exercises");
        ASSERT_EQ(whole, all) << "cycle " << cycle << ": an exercise without its answers";
        ASSERT_EQ(all, highest) << "cycle " << cycle << ": an exercise missing below the last one";
        ASSERT_TRUE(highest == acknowledged || highest == acknowledged + 1)
            << "cycle " << cycle << ": " << highest << " in the file, " << acknowledged << " acknowledged";
        // Each exercise (a cue of its own) has its review schedule, saved in its transaction.
        if (db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'review_items'") == 0) {
            ASSERT_EQ(all, 0) << "cycle " << cycle << ": exercises without the review's table";
        } else {
            ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM review_items WHERE trials = 1 AND last_grade = 1"), all)
                << "cycle " << cycle << ": an exercise without its review schedule";
            ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM review_items"), all) << "cycle " << cycle;
        }
        unacknowledged += highest == acknowledged + 1;
        inFile = static_cast<int>(highest);
        acknowledged = inFile;
    }
    // The file still takes lessons and answers questions.
    HistoryStore store(path);
    ASSERT_TRUE(store.open()) << store.lastError();
    int exercises = 0;
    for (const SessionPoint& p : store.sessions({"4", 0, ""}))
        exercises += p.exercises;
    EXPECT_EQ(exercises, inFile);
    std::cout << "[ kills ] exercise history: " << cycles << " kills, " << inFile << " exercises kept, " << unacknowledged
              << " saved just before the kill\n";
}
