// The recorder: a lesson's trial events become runs, exercises and answers, each exercise
// saved as soon as it is finished, and the practice dose counted from activity.

#include <gtest/gtest.h>

#include "HistoryFixture.h"
#include "history/DoseRule.h"
#include "history/HistoryRecorder.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// The store comes from the base fixture and is declared before recorder, so it exists when
// makeRecorder runs.
struct RecorderTest : HistoryFixture {
    FakeClock clock;
    RunOptions options;
    std::unique_ptr<HistoryRecorder> recorder = makeRecorder();
    int exercise = 0;
    std::string cue;

    std::unique_ptr<HistoryRecorder> makeRecorder()
    {
        // These values come back in the run row checked below: 3 choices, written hints 1, memory
        // delay 5, hidden picture 1 and random order 0. Spoken hints is left at its default and is
        // read back as 0.
        options.choicesShown = 3;
        options.memoryDelay = 5;
        options.hiddenPicture = true;
        options.randomOrder = false;
        options.writtenHints = true;
        // The lambda returns the current options each time it is called, so a test can change
        // options after the recorder is built.
        return std::make_unique<HistoryRecorder>(*store, clock, "4", [this] { return options; });
    }

    TrialEvent event(TrialEventKind kind, long long ms)
    {
        // Each event carries the exercise number and cue set by the last show, and its answer is
        // always the cue.
        TrialEvent e;
        e.kind = kind;
        e.lessonFile = "fruit";
        e.lessonTitle = "Fruit";
        e.module = 2;
        e.exercise = exercise;
        e.cue = cue;
        e.answer = cue;
        e.responseMode = ResponseMode::Typed;
        e.lessonResponseMode = ResponseMode::Typed;
        e.msSinceShown = ms;
        return e;
    }
    // The exercise appears at the clock's time atMs.
    void show(const std::string& word, long long atMs)
    {
        ++exercise;
        cue = word;
        // Only Shown moves the clock. Later events give their time as msSinceShown, counted from
        // this moment.
        clock.ms = atMs;
        recorder->record(event(TrialEventKind::Shown, 0));
    }
    void answer(const std::string& response, bool correct, int attempt, long long ms)
    {
        TrialEvent e = event(TrialEventKind::Answered, ms);
        e.response = response;
        e.correct = correct;
        e.attempt = attempt;
        recorder->record(e);
    }
    void happen(TrialEventKind kind, long long ms, bool asked = true, int level = 0)
    {
        // asked and level let a hint be marked as not asked for by the patient; the cue test
        // relies on that.
        TrialEvent e = event(kind, ms);
        e.askedByPatient = asked;
        e.hintLevel = level;
        recorder->record(e);
    }
    long long exercisesInFile() { return count("SELECT COUNT(*) FROM exercises"); }
};

} // namespace

TEST_F(RecorderTest, each_exercise_is_in_the_file_once_finished_and_not_before)
{
    show("pear", 0);
    answer("pare", false, 1, 2000);
    EXPECT_EQ(exercisesInFile(), 0) << "the exercise on screen is not finished";
    answer("pear", true, 2, 4000);
    EXPECT_EQ(exercisesInFile(), 1) << "a right answer finishes it";
    EXPECT_EQ(count("SELECT COUNT(*) FROM answers"), 2);

    show("plum", 10000);
    happen(TrialEventKind::Revealed, 3000);
    EXPECT_EQ(exercisesInFile(), 2) << "a reveal finishes it";
    // The reveal has already saved the exercise, so this Say Answer must update the saved row.
    happen(TrialEventKind::SayAnswer, 4000); // after the reveal: the saved row follows
    EXPECT_EQ(count("SELECT say_answers FROM exercises WHERE cue = 'plum'"), 1);

    show("fig", 20000);
    happen(TrialEventKind::Skipped, 1000);
    EXPECT_EQ(exercisesInFile(), 3) << "a skip finishes it";

    show("kiwi", 30000);
    answer("kiwu", false, 1, 1000);
    // kiwi has only a wrong answer, yet it is still saved when the next exercise appears.
    show("lime", 40000);
    EXPECT_EQ(exercisesInFile(), 4) << "the next exercise shown saves the one left";
    // The run stays open, with no end time, until finish.
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs WHERE ended_at IS NULL"), 1);

    recorder->finish();
    EXPECT_EQ(exercisesInFile(), 5) << "the end of the run saves the one on screen";
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs WHERE ended_at IS NOT NULL"), 1);
    EXPECT_EQ(recorder->exercisesSaved(), 5);
    EXPECT_TRUE(reported.empty());
}

TEST_F(RecorderTest, the_run_keeps_the_lesson_and_the_options_in_force)
{
    // The clock is set before the first Shown, because the run's start time is taken from it then.
    clock.now.tm_hour = 14;
    clock.now.tm_min = 30;
    clock.now.tm_sec = 5;
    show("pear", 0);
    recorder->finish();
    history::Database db;
    std::string error;
    ASSERT_TRUE(db.open(path, false, error));
    history::Statement s = db.prepare(
        "SELECT client, module, lesson_file, lesson_title, started_at, response_mode, choices_shown, written_hints,"
        " spoken_hints, memory_delay, hidden_picture, random_order FROM runs");
    ASSERT_TRUE(s.step());
    // The client number "4" is read back as the integer 4.
    EXPECT_EQ(s.integer(0), 4);
    EXPECT_EQ(s.integer(1), 2);
    EXPECT_EQ(s.text(2), "fruit");
    EXPECT_EQ(s.text(3), "Fruit");
    EXPECT_EQ(s.text(4), "2026-03-07 14:30:05");
    EXPECT_EQ(s.integer(5), static_cast<int>(ResponseMode::Typed));
    EXPECT_EQ(s.integer(6), 3);
    EXPECT_EQ(s.integer(7), 1);
    EXPECT_EQ(s.integer(8), 0);
    EXPECT_EQ(s.integer(9), 5);
    EXPECT_EQ(s.integer(10), 1);
    EXPECT_EQ(s.integer(11), 0);
}

TEST_F(RecorderTest, an_exercise_keeps_its_timings_hints_and_the_strongest_cue)
{
    struct Case {
        const char* name;
        std::function<void()> play;
        // ms to first answer, ms to correct (-1: none), written level, spoken hints, cues heard,
        // Say Answer, revealed, first try right, cue level
        std::vector<long long> expected;
    };
    // In the case with wrong answers and hints, the first answer is at 1000 ms and the right one
    // at 6000 ms. The written level is the highest given, 2, and there is one spoken hint. Because
    // hints asked for followed a miss, the cue level is 3 and first try right is 0.
    const std::vector<Case> cases{
        {"right first time", [&] { answer("w", true, 1, 1200); }, {1200, 1200, 0, 0, 0, 0, 0, 1, 0}},
        {"cue heard, then right", [&] {
             happen(TrialEventKind::SpokenCue, 500);
             answer("w", true, 1, 1500);
         }, {1500, 1500, 0, 0, 1, 0, 0, 0, 1}},
        {"pre-hint is no cue", [&] {
             happen(TrialEventKind::SpokenHint, 0, false, 1);
             answer("w", true, 1, 900);
         }, {900, 900, 0, 1, 0, 0, 0, 1, 0}},
        {"wrong, hints, right", [&] {
             answer("x", false, 1, 1000);
             happen(TrialEventKind::WrittenHint, 1000, false, 1);
             happen(TrialEventKind::WrittenHint, 3000, true, 2);
             happen(TrialEventKind::SpokenHint, 4000, true, 1);
             answer("w", true, 4, 6000);
         }, {1000, 6000, 2, 1, 0, 0, 0, 0, 3}},
        {"missed and revealed", [&] {
             answer("x", false, 1, 1000);
             happen(TrialEventKind::SayAnswer, 1500);
             answer("y", false, 2, 2000);
             happen(TrialEventKind::Revealed, 2000);
         }, {1000, -1, 0, 0, 0, 1, 1, 0, 5}},
    };
    for (const Case& c : cases) {
        // Each case is shown 100 seconds after the last, so no run of events from one case
        // overlaps the next.
        show(c.name, exercise * 100000LL);
        c.play();
    }
    recorder->finish();
    history::Database db;
    std::string error;
    ASSERT_TRUE(db.open(path, false, error));
    for (const Case& c : cases) {
        history::Statement s = db.prepare(
            "SELECT ms_to_first_answer, COALESCE(ms_to_correct, -1), written_hint_level, spoken_hints, spoken_cues,"
            " say_answers, revealed, first_try_correct, cue_level FROM exercises WHERE cue = ?1");
        s.bind(1, c.name);
        ASSERT_TRUE(s.step()) << c.name;
        std::vector<long long> got;
        for (int i = 0; i < 9; ++i)
            got.push_back(s.integer(i));
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(DoseRule, pauses_over_two_minutes_count_nothing)
{
    // Only gaps of at most 120000 ms between moments that follow each other add up. In the case 0,
    // 10000, 600000, 610000, the gaps are 10000, 490000 and 10000; the middle one is dropped,
    // which leaves 20000. With fewer than two moments there is no gap.
    const std::vector<std::pair<std::vector<long long>, long long>> cases{
        {{}, 0},
        {{5000}, 0},
        {{0, 30000, 60000}, 60000},
        {{0, 120000}, 120000},           // exactly two minutes counts
        {{0, 120001}, 0},                // a moment longer counts nothing, not two minutes
        {{0, 10000, 600000, 610000}, 20000},
        {{0, 0, 0}, 0},
    };
    for (const auto& [moments, expected] : cases)
        EXPECT_EQ(activeMs(moments), expected) << moments.size() << " moments";
}

TEST_F(RecorderTest, minutes_on_task_follow_the_dose_rule_across_exercises)
{
    // Moments: 0 shown, 30 s answer; 60 s next shown (30 s counts), 90 s hint, 5 min later
    // an answer (pause too long), 30 s later right; 10 min later the next exercise (too long),
    // right 2 min after (counts exactly).
    show("a", 0);
    answer("a", true, 1, 30000);
    show("b", 60000);
    happen(TrialEventKind::WrittenHint, 30000, true, 1);
    answer("x", false, 2, 330000);
    answer("b", true, 3, 360000);
    show("c", 1020000);
    answer("c", true, 1, 120000);
    recorder->finish();
    const auto points = store->sessions({"4", 0, ""});
    ASSERT_EQ(points.size(), 1u);
    // 30 + 30 + 30 + 0 + 30 + 0 + 120 seconds.
    EXPECT_DOUBLE_EQ(points[0].minutesOnTask, 240.0 / 60.0);
    EXPECT_EQ(points[0].exercises, 3);
    // a and c were right at the first try, b was not: 2 of 3, about 66.7 percent.
    EXPECT_DOUBLE_EQ(points[0].firstTryCorrectPercent, 200.0 / 3.0);
}

TEST_F(RecorderTest, a_history_that_cannot_be_written_is_told_once_and_the_lesson_goes_on)
{
    // A folder at the file's path makes the store unable to open it.
    std::filesystem::create_directories(path); // a folder where the file should be
    store = makeStore();
    recorder = makeRecorder();
    for (int i = 0; i < 3; ++i) {
        show("w", i * 1000LL);
        answer("w", true, 1, 500);
    }
    recorder->finish();
    // Three exercises fail to save, but only one message is reported, and the lesson itself runs
    // to the end.
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(recorder->exercisesSaved(), 0);
}

TEST_F(RecorderTest, a_lesson_that_shows_nothing_leaves_no_run)
{
    // The file is opened first so its tables exist for the count below, even though finish runs
    // without any exercise having been shown.
    ASSERT_TRUE(store->open());
    recorder->finish();
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs"), 0);
}

TEST_F(RecorderTest, typed_answers_are_saved_with_their_kind_of_error_and_chosen_ones_without)
{
    show("pear", 0);
    TrialEvent wrong = event(TrialEventKind::Answered, 1000);
    wrong.response = "paer";
    wrong.attempt = 1;
    // Only the error kind and the similarity are checked in the file below.
    wrong.diagnosis = Diagnosis{ErrorKind::Transposition, 0.5, 50.0};
    recorder->record(wrong);
    TrialEvent chosen = event(TrialEventKind::Answered, 2000);
    // An answer chosen from choices is saved with a null error kind and a null similarity, even
    // though it came through the same event type as a typed answer.
    chosen.responseMode = ResponseMode::Choices;
    chosen.response = "pear";
    chosen.correct = true;
    chosen.attempt = 6;
    recorder->record(chosen);
    recorder->finish();
    EXPECT_EQ(count("SELECT COUNT(*) FROM answers WHERE response = 'paer' AND error_kind = 'transposition'"
                    " AND similarity = 0.5"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM answers WHERE response = 'pear' AND error_kind IS NULL AND similarity IS NULL"),
              1);
}
