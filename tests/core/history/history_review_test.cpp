// The spaced review's schedule in the history file: kept as each exercise is saved, the same
// when worked out again from the exercises, made from the exercises of an older file, and the
// questions the review button and the review lesson ask.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <algorithm>

#include "HistoryFixture.h"
#include "fakes/Fakes.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryText.h"
#include "review/ReviewRule.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

ExercisePlan on(const std::string& day, ExercisePlan plan)
{
    plan.shownAt = day + " 10:00:00";
    return plan;
}

ExercisePlan revealed(const std::string& word)
{
    return {word, word, {{"x" + word, false}}, CueLevel::Revealed, false, true, false};
}

ExercisePlan skipped(const std::string& word)
{
    return {word, word, {}, CueLevel::None, false, false, true};
}

// A story question: the exercise's cue is the whole story.
ExercisePlan storyQuestion(const std::string& story, const std::string& answer, bool right)
{
    if (right)
        return {story, answer, {{answer, true}}, CueLevel::None, true};
    return {story, answer, {{"no", false}, {answer, true}}, CueLevel::None, false};
}

struct ReviewTest : HistoryFixture {
    // Every schedule row, every column, in key order.
    std::vector<std::string> schedule()
    {
        history::Database db;
        std::string error;
        EXPECT_TRUE(db.open(path, false, error)) << error;
        history::Statement s = db.prepare(
            "SELECT client, module, lesson_file, cue, answer, lesson_title, trials, last_day, last_grade, step_days,"
            " due_on, streak, learned, missed_days, stubborn, probe, base_step_days, base_streak, base_missed_days"
            " FROM review_items ORDER BY client, module, lesson_file, cue, answer");
        std::vector<std::string> rows;
        while (s.step()) {
            std::string row;
            for (int c = 0; c < 19; ++c)
                row += s.text(c) + "|";
            rows.push_back(row);
        }
        EXPECT_TRUE(s.done());
        return rows;
    }

    // A varied history recorded exercise by exercise: several days and lessons, the same item
    // more than once a day, every grade, stories, a day recorded after a later one, an exercise
    // saved again with a new outcome, results not kept and kept again, a session deleted.
    void recordVariedHistory()
    {
        addRun(4, 1, "fruit", "2026-03-02 10:00:00",
               {on("2026-03-02", rightFirstTime("pear")), on("2026-03-02", missedThenRight("fig", CueLevel::WrittenHint)),
                on("2026-03-02", revealed("quince")), on("2026-03-02", skipped("lime")),
                on("2026-03-02", missedThenRight("quince", CueLevel::None)), on("2026-03-02", rightFirstTime("pear"))});
        addRun(4, 1, "fruit", "2026-03-03 10:00:00",
               {on("2026-03-03", rightFirstTime("pear")), on("2026-03-03", rightFirstTime("fig")),
                on("2026-03-03", revealed("quince")), on("2026-03-03", rightFirstTime("lime"))});
        addRun(4, 1, "veg", "2026-03-03 11:00:00",
               {on("2026-03-03", missedThenRight("leek", CueLevel::SayAnswer)), on("2026-03-03", rightFirstTime("kale"))});
        addRun(4, 3, "tales", "2026-03-03 12:00:00",
               {on("2026-03-03", storyQuestion("The fox ran.", "A fox", true)),
                on("2026-03-03", storyQuestion("The fox ran.", "Ran", false)),
                on("2026-03-03", storyQuestion("The hen sat.", "A hen", true))});
        addRun(4, 1, "fruit", "2026-03-05 10:00:00",
               {on("2026-03-05", rightFirstTime("pear")), on("2026-03-05", revealed("quince")),
                on("2026-03-05", rightFirstTime("fig"))});
        // The clock was put back: a day before the last one recorded.
        addRun(4, 1, "fruit", "2026-03-04 10:00:00", {on("2026-03-04", revealed("fig")), on("2026-03-04", rightFirstTime("pear"))});
        // Another client, same lesson.
        addRun(5, 1, "fruit", "2026-03-05 10:00:00", {on("2026-03-05", revealed("pear"))});
        // An exercise saved as answered right, then saved again when it was revealed after all.
        const long long run = store->beginRun(runOf(4, 1, "veg", "2026-03-06 10:00:00"));
        ExerciseRecord e;
        e.number = 1;
        e.cue = e.answer = "kale";
        e.shownAt = "2026-03-06 10:00:00";
        e.answers.push_back({1, "kale", true, 900});
        e.msToFirstAnswer = e.msToCorrect = 900;
        e.firstTryCorrect = true;
        ASSERT_TRUE(store->saveExercise(run, e));
        e.firstTryCorrect = false;
        e.revealed = true;
        e.cueLevel = CueLevel::Revealed;
        ASSERT_TRUE(store->saveExercise(run, e));
        // Results not kept, then kept after all; and a run not kept at all.
        const long long doubted = addRun(4, 1, "fruit", "2026-03-07 10:00:00", {on("2026-03-07", revealed("pear"))});
        ASSERT_TRUE(store->setResultsSaved(doubted, false));
        ASSERT_TRUE(store->setResultsSaved(doubted, true));
        const long long dropped = addRun(4, 1, "veg", "2026-03-07 11:00:00", {on("2026-03-07", revealed("leek"))});
        ASSERT_TRUE(store->setResultsSaved(dropped, false));
        // A session entered by mistake and deleted.
        const long long mistake = addRun(4, 1, "fruit", "2026-03-08 10:00:00", {on("2026-03-08", revealed("lime"))});
        ASSERT_TRUE(store->deleteSession(mistake));
    }
};

} // namespace

TEST_F(ReviewTest, the_schedule_kept_exercise_by_exercise_is_the_one_worked_out_again_from_the_exercises)
{
    recordVariedHistory();
    ASSERT_TRUE(store->setProbe("4", 1, "fruit", "plum", "plum", true)); // never practised
    ASSERT_TRUE(store->setProbe("4", 1, "fruit", "lime", "lime", true));
    const auto incremental = schedule();
    ASSERT_EQ(incremental.size(), 10u); // 6 fruit and veg items, 2 stories, client 5's pear, the probe plum
    ASSERT_TRUE(store->rebuildReview()) << store->lastError();
    EXPECT_EQ(schedule(), incremental);
    // And the state is the rule's, not only consistent: a few items by hand.
    const auto items = store->dueItems("4", 1, "2026-12-31", 20);
    std::map<std::string, ReviewItem> byCue;
    for (const auto& i : items)
        byCue[i.lessonFile + "/" + i.cue] = i;
    // pear: 03-02 I, 03-03 I, 03-04 I (recorded late), 03-05 I, 03-07 M (kept after all).
    ASSERT_TRUE(byCue.count("fruit/pear"));
    EXPECT_EQ(byCue["fruit/pear"].dueOn, "2026-03-08");
    EXPECT_EQ(byCue["fruit/pear"].missedDays, 1);
    EXPECT_EQ(byCue["fruit/pear"].trials, 6);
    // fig: 03-02 C, 03-03 I, 03-04 M, 03-05 I: interval 2 from 03-05.
    EXPECT_EQ(byCue["fruit/fig"].dueOn, "2026-03-07");
    EXPECT_EQ(byCue["fruit/fig"].intervalDays, 2);
    EXPECT_EQ(byCue["fruit/fig"].streak, 1);
    // leek: 03-03 cued; the run of 03-07 was not kept.
    EXPECT_EQ(byCue["veg/leek"].dueOn, "2026-03-04");
    EXPECT_EQ(byCue["veg/leek"].lastGrade, 1);
    // kale: 03-03 I, then 03-06 saved right and saved again as revealed.
    EXPECT_EQ(byCue["veg/kale"].lastGrade, 0);
    EXPECT_EQ(byCue["veg/kale"].dueOn, "2026-03-07");
    // lime is held back as a probe; plum is a probe never practised.
    EXPECT_FALSE(byCue.count("fruit/lime"));
    EXPECT_FALSE(byCue.count("fruit/plum"));
}

TEST_F(ReviewTest, a_fresh_schedule_from_the_migration_is_the_one_kept_as_exercises_were_saved)
{
    recordVariedHistory();
    const auto incremental = schedule();
    store.reset();
    {
        // The file as the version before the review left it.
        history::Database db;
        std::string error;
        ASSERT_TRUE(db.open(path, false, error));
        ASSERT_TRUE(db.exec("DROP TABLE review_items; ALTER TABLE exercises DROP COLUMN item_lesson_file;"
                            " ALTER TABLE exercises DROP COLUMN item_lesson_title; ALTER TABLE answers DROP COLUMN error_kind;"
                            " ALTER TABLE answers DROP COLUMN similarity; PRAGMA user_version = 5;"))
            << db.lastError();
    }
    store = makeStore();
    ASSERT_TRUE(store->open()) << store->lastError();
    EXPECT_EQ(count("PRAGMA user_version"), HistoryStore::schemaVersion());
    EXPECT_EQ(schedule(), incremental);
    EXPECT_TRUE(reported.empty());
}

TEST_F(ReviewTest, a_first_version_file_with_exercises_has_a_review_the_first_day_it_is_opened)
{
    std::ifstream in(std::string(TUTOR_TEST_FIXTURES) + "/history/history-v1.sql");
    const std::string v1((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(v1.empty());
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        history::Database db;
        std::string error;
        ASSERT_TRUE(db.open(path, true, error)) << error;
        ASSERT_TRUE(db.exec(v1.c_str())) << db.lastError();
    }
    ASSERT_TRUE(store->open()) << store->lastError();
    // pear right at the first try and quince revealed, on 2026-03-02: both due the next day.
    EXPECT_EQ(store->dueCount("4", 1, "2026-03-02"), 0);
    EXPECT_EQ(store->dueCount("4", 1, "2026-03-03"), 2);
    EXPECT_EQ(store->dueCount("4", 2, "2026-03-03"), 0);
    const auto items = store->dueItems("4", 1, "2026-03-03");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].lessonTitle, "Fruit");
    const ReviewCounts counts = store->reviewCounts("4", 1, "2026-03-03");
    EXPECT_EQ(counts.due, 2);
    EXPECT_EQ(counts.inPractice, 2);
    EXPECT_EQ(counts.learned, 0);
    EXPECT_TRUE(reported.empty());
}

TEST_F(ReviewTest, due_items_come_the_most_overdue_first_lessons_mixed_at_most_twenty)
{
    // 15 fruit and 15 veg items cued on 03-02; 3 tools items missed on 03-01 (most overdue).
    std::vector<ExercisePlan> fruit, veg, tools;
    for (int i = 0; i < 15; ++i) {
        fruit.push_back(on("2026-03-02", missedThenRight("f" + std::to_string(i), CueLevel::CueAgain)));
        veg.push_back(on("2026-03-02", missedThenRight("v" + std::to_string(i), CueLevel::CueAgain)));
    }
    for (int i = 0; i < 3; ++i)
        tools.push_back(on("2026-03-01", revealed("t" + std::to_string(i))));
    addRun(4, 1, "fruit", "2026-03-02 10:00:00", fruit);
    addRun(4, 1, "veg", "2026-03-02 11:00:00", veg);
    addRun(4, 1, "tools", "2026-03-01 10:00:00", tools);
    EXPECT_EQ(store->dueCount("4", 1, "2026-03-02"), 3);
    EXPECT_EQ(store->dueCount("4", 1, "2026-03-03"), 33);
    const auto items = store->dueItems("4", 1, "2026-03-03");
    ASSERT_EQ(items.size(), 20u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(items[static_cast<std::size_t>(i)].lessonFile, "tools");
    for (std::size_t i = 4; i < items.size(); ++i)
        EXPECT_NE(items[i].lessonFile, items[i - 1].lessonFile) << i;
    EXPECT_EQ(store->dueItems("4", 1, "2026-03-03", 5).size(), 5u);
    EXPECT_EQ(store->dueItems("4", 1, "2026-03-01").size(), 0u);
}

TEST_F(ReviewTest, a_story_is_reviewed_whole_its_questions_one_item)
{
    addRun(4, 3, "tales", "2026-03-02 10:00:00",
           {storyQuestion("The fox ran.", "A fox", true), storyQuestion("The fox ran.", "Ran", false),
            storyQuestion("The hen sat.", "A hen", true)});
    EXPECT_EQ(store->dueCount("4", 3, "2026-03-03"), 2);
    const auto items = store->dueItems("4", 3, "2026-03-03");
    ASSERT_EQ(items.size(), 2u);
    for (const auto& item : items) {
        EXPECT_EQ(item.answer, "");
        EXPECT_EQ(item.lessonFile, "tales");
        EXPECT_EQ(item.lessonTitle, "Title of tales");
    }
    // The fox story: one question needed a second answer, so the story's day was cued.
    const auto fox = std::find_if(items.begin(), items.end(), [](auto& i) { return i.cue == "The fox ran."; });
    ASSERT_NE(fox, items.end());
    EXPECT_EQ(fox->lastGrade, 1);
    EXPECT_EQ(fox->trials, 2);
}

TEST_F(ReviewTest, learned_items_and_probes_are_not_due_and_stubborn_ones_are_listed_not_hidden)
{
    for (const char* day : {"2026-03-02", "2026-03-03", "2026-03-05"})
        addRun(4, 1, "fruit", std::string(day) + " 10:00:00",
               {on(day, rightFirstTime("pear")), on(day, revealed("quince")), on(day, missedThenRight("fig", CueLevel::None))});
    addRun(4, 1, "fruit", "2026-03-06 10:00:00", {on("2026-03-06", skipped("quince"))});
    ASSERT_TRUE(store->setProbe("4", 1, "fruit", "fig", "fig", true));
    ReviewCounts c = store->reviewCounts("4", 1, "2026-03-07");
    EXPECT_EQ(c.learned, 1);    // pear: three independent days
    EXPECT_EQ(c.inPractice, 1); // quince
    EXPECT_EQ(c.due, 1);
    EXPECT_EQ(c.stubborn, 1);
    EXPECT_EQ(c.probes, 1);
    const auto due = store->dueItems("4", 1, "2026-03-07");
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].cue, "quince");
    EXPECT_TRUE(due[0].stubborn);
    EXPECT_EQ(store->dueCount("4", 1, "2026-03-07"), 1);
    const auto stubborn = store->stubbornItems("4", 0);
    ASSERT_EQ(stubborn.size(), 1u);
    EXPECT_EQ(stubborn[0].cue, "quince");
    EXPECT_EQ(stubborn[0].missedDays, 4);
    // The probe let go is scheduled again from its trials.
    ASSERT_TRUE(store->setProbe("4", 1, "fruit", "fig", "fig", false));
    EXPECT_EQ(store->dueCount("4", 1, "2026-03-07"), 2);
}

TEST_F(ReviewTest, results_not_kept_a_deleted_session_and_a_deleted_client_leave_the_schedule)
{
    addRun(4, 1, "fruit", "2026-03-02 10:00:00", {on("2026-03-02", rightFirstTime("pear"))});
    const long long run = addRun(4, 1, "fruit", "2026-03-03 10:00:00", {on("2026-03-03", rightFirstTime("pear"))});
    EXPECT_EQ(store->dueCount("4", 1, "2026-03-04"), 0); // interval 2 from 03-03
    ASSERT_TRUE(store->setResultsSaved(run, false));
    EXPECT_EQ(store->dueCount("4", 1, "2026-03-04"), 1); // interval 1 from 03-02
    ASSERT_TRUE(store->setResultsSaved(run, true));
    EXPECT_EQ(store->dueCount("4", 1, "2026-03-04"), 0);
    ASSERT_TRUE(store->deleteSession(run));
    EXPECT_EQ(store->dueCount("4", 1, "2026-03-04"), 1);
    ASSERT_TRUE(store->setProbe("4", 1, "fruit", "fig", "fig", true));
    ASSERT_TRUE(store->deleteClient("4"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM review_items"), 0);
}

TEST_F(ReviewTest, exercises_recorded_from_a_lessons_events_update_the_schedule)
{
    FakeClock clock;
    {
        HistoryRecorder recorder(*store, clock, "4", [] { return RunOptions{}; });
        auto event = [](TrialEventKind kind, const std::string& word) {
            TrialEvent e;
            e.kind = kind;
            e.lessonFile = "fruit";
            e.lessonTitle = "Fruit";
            e.module = 1;
            e.cue = e.answer = word;
            e.attempt = 1;
            return e;
        };
        recorder.record(event(TrialEventKind::Shown, "pear"));
        TrialEvent right = event(TrialEventKind::Answered, "pear");
        right.response = "pear";
        right.correct = true;
        recorder.record(right);
        recorder.record(event(TrialEventKind::SayAnswer, "pear")); // heard after the right answer
        recorder.record(event(TrialEventKind::Shown, "fig"));
        recorder.record(event(TrialEventKind::Revealed, "fig"));
        recorder.record(event(TrialEventKind::Shown, "lime")); // on screen when the lesson closed
    }
    const auto rows = schedule();
    ASSERT_EQ(rows.size(), 2u);
    const auto items = store->stubbornItems("4", 0);
    EXPECT_TRUE(items.empty());
    const std::string today = history::timeText(clock.localNow()).substr(0, 10);
    const int tomorrow = *review::dayNumber(today) + 1;
    const auto due = store->dueItems("4", 1, review::isoDate(tomorrow));
    ASSERT_EQ(due.size(), 2u);
    for (const auto& item : due) {
        EXPECT_EQ(item.lastPractised, today);
        EXPECT_EQ(item.lastGrade, item.cue == "pear" ? 2 : 0) << item.cue;
    }
}

TEST_F(ReviewTest, a_review_run_mixing_lessons_keeps_each_items_schedule_under_its_own_lesson)
{
    addRun(4, 1, "fruit", "2026-03-02 10:00:00", {on("2026-03-02", revealed("pear"))});
    addRun(4, 1, "veg", "2026-03-02 11:00:00", {on("2026-03-02", revealed("leek"))});
    FakeClock clock; // 2026-03-07
    {
        HistoryRecorder recorder(*store, clock, "4", [] { return RunOptions{}; });
        recorder.setRunLesson("review", "Review");
        for (const auto& [lesson, word] : {std::pair{"fruit", "pear"}, std::pair{"veg", "leek"}}) {
            TrialEvent e;
            e.kind = TrialEventKind::Shown;
            e.lessonFile = lesson;
            e.lessonTitle = std::string("Title of ") + lesson;
            e.module = 1;
            e.cue = e.answer = word;
            recorder.record(e);
            e.kind = TrialEventKind::Answered;
            e.response = word;
            e.correct = true;
            e.attempt = 1;
            recorder.record(e);
        }
    }
    const auto sessions = store->sessions({"4", 0, ""});
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_EQ(sessions.back().lessonFile, "review");
    EXPECT_EQ(sessions.back().lessonTitle, "Review");
    // Both items, missed on 03-02, were right at the first try on 03-07: one step up from a day,
    // due after two, under their own lessons.
    EXPECT_EQ(store->dueCount("4", 1, "2026-03-08"), 0);
    const auto due = store->dueItems("4", 1, "2026-03-09");
    ASSERT_EQ(due.size(), 2u);
    for (const auto& item : due) {
        EXPECT_EQ(item.lastPractised, "2026-03-07") << item.cue;
        EXPECT_EQ(item.lastGrade, 2) << item.cue;
        EXPECT_EQ(item.lessonFile, item.cue == "pear" ? "fruit" : "veg");
        EXPECT_EQ(item.lessonTitle, "Title of " + item.lessonFile);
    }
    EXPECT_EQ(schedule().size(), 2u) << "no item is kept under the review's own name";
    const auto kept = schedule();
    ASSERT_TRUE(store->rebuildReview());
    EXPECT_EQ(schedule(), kept);
    // Results of the review not kept: the items go back to what their lessons left.
    ASSERT_TRUE(store->setResultsSaved(sessions.back().runId, false));
    EXPECT_EQ(store->dueCount("4", 1, "2026-03-03"), 2);
    EXPECT_EQ(store->dueItems("4", 1, "2026-03-03").at(0).lastPractised, "2026-03-02");
}

TEST_F(ReviewTest, the_export_shows_each_items_schedule)
{
    addRun(4, 1, "fruit", "2026-03-02 10:00:00", {on("2026-03-02", missedThenRight("pear", CueLevel::None))});
    addRun(4, 1, "fruit", "2026-03-03 10:00:00", {on("2026-03-03", rightFirstTime("pear"))});
    const std::string out = dir.file("export.csv");
    std::string error;
    ASSERT_TRUE(store->exportCsv({"4", 1, ""}, out, error)) << error;
    EXPECT_EQ(readFile(out),
              "\xEF\xBB\xBF"
              "Date and time,Module,Lesson,Exercise,Cue,Answer,Response,Correct,Attempt,Milliseconds,"
              "Review due on,Review interval days,Independent days in a row,Learned,Days missed,Stubborn,Probe,Error kind,Similarity\r\n"
              "2026-03-02 10:00:01,1,Title of fruit,1,pear,pear,xpear,no,1,1000,2026-03-05,2,1,no,0,no,no,,\r\n"
              "2026-03-02 10:00:02,1,Title of fruit,1,pear,pear,pear,yes,2,2000,2026-03-05,2,1,no,0,no,no,,\r\n"
              "2026-03-03 10:00:01,1,Title of fruit,1,pear,pear,pear,yes,1,1000,2026-03-05,2,1,no,0,no,no,,\r\n");
}
