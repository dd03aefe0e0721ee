// The exercise history file: how it is made and opened, its schema versions, and the
// questions the progress screen asks of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

#include <sys/stat.h>

#include "HistoryFixture.h"
#include "base/SafeFile.h"
#include "history/HistoryText.h"
#include "history/ProgressPresenter.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// Returns only the permission bits, so file type and setuid bits never spoil a comparison with
// 0600 or 0700. A path that cannot be stat'ed reads as 0, which equals no real file's mode.
unsigned modeOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return 0;
    return st.st_mode & 0777;
}

// Parent folders are made first so a path under a folder not yet created can still be written. The
// stream is a temporary, so its bytes are flushed and the file closed at the end of this
// statement, before any caller reads it.
void writeBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A database made from SQL, as an older or newer program would have left it.
void makeDatabase(const std::string& path, const std::string& sql)
{
    // The ASSERTs return from this helper only, not from the calling test. That is why each caller
    // checks user_version itself before going on.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    history::Database db;
    std::string error;
    ASSERT_TRUE(db.open(path, true, error)) << error;
    ASSERT_TRUE(db.exec(sql.c_str())) << db.lastError();
}

// Sets the process umask for one scope and puts back the mask that ::umask returned. The old mask
// is restored even when an ASSERT leaves the loop early, so it never leaks into later tests.
struct UmaskScope {
    explicit UmaskScope(mode_t mask) : old(::umask(mask)) {}
    ~UmaskScope() { ::umask(old); }
    mode_t old;
};

} // namespace

// --- The file -------------------------------------------------------------------------------

TEST_F(HistoryFixture, a_new_file_and_its_log_are_owner_only_whatever_the_umask)
{
    // A mask of 0 would leave a file made with default permissions readable and writable by
    // everyone, and 022 would leave it world-readable. In both cases the store must set the
    // owner-only modes itself.
    for (const mode_t mask : {mode_t(0), mode_t(022)}) {
        // Clearing the folder makes each pass create a new file rather than reopen the one left by
        // the previous pass.
        std::filesystem::remove_all(dir.file("clients"));
        // The mask is set before makeStore so that every file and folder the store creates is made
        // under it.
        UmaskScope umask(mask);
        store = makeStore();
        ASSERT_TRUE(store->open()) << store->lastError();
        // Writing one run makes SQLite create the -wal and -shm files, so all three can be
        // checked.
        addRun(4, 1, "fruit", "2026-03-02 10:00:00", {rightFirstTime("pear")});
        // The empty suffix checks the history file itself.
        for (const std::string suffix : {"", "-wal", "-shm"})
            EXPECT_EQ(modeOf(path + suffix), 0600u) << "umask " << mask << " file " << suffix;
        EXPECT_EQ(modeOf(dir.file("clients")), 0700u);
        // The store is closed before the next pass deletes its folder.
        store.reset();
    }
}

TEST_F(HistoryFixture, a_new_file_has_the_latest_schema_in_write_ahead_mode)
{
    ASSERT_TRUE(store->open());
    // A new file is stamped with the current schema number in user_version.
    EXPECT_EQ(count("PRAGMA user_version"), HistoryStore::schemaVersion());
    history::Database db;
    std::string error;
    // A separate connection is opened. Write-ahead mode is kept in the file itself, so a fresh
    // connection reporting "wal" proves it was set persistently.
    ASSERT_TRUE(db.open(path, false, error));
    EXPECT_EQ(db.scalarText("PRAGMA journal_mode"), "wal");
    // A normal open raises no message.
    EXPECT_TRUE(reported.empty());
}

TEST_F(HistoryFixture, a_file_of_the_version_before_keeps_its_answers_unnamed_and_names_new_typed_ones)
{
    std::ifstream in(std::string(TUTOR_TEST_FIXTURES) + "/history/history-v6.sql");
    const std::string v6((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An ifstream that failed to open yields an empty string. This check stops the test instead of
    // letting it pass against an empty database.
    ASSERT_FALSE(v6.empty());
    makeDatabase(path, v6);
    // Confirms the fixture really stamped version 6 before the store touches it, so the upgrade
    // from 6 is what gets tested.
    ASSERT_EQ(count("PRAGMA user_version"), 6);

    ASSERT_TRUE(store->open()) << store->lastError();
    EXPECT_EQ(count("PRAGMA user_version"), HistoryStore::schemaVersion());
    // The old answers are all there, their kind and likeness unknown.
    EXPECT_EQ(count("SELECT COUNT(*) FROM answers"), 4);
    // The upgrade adds the two columns and leaves all four old rows with NULL in both.
    EXPECT_EQ(count("SELECT COUNT(*) FROM answers WHERE error_kind IS NULL AND similarity IS NULL"), 4);
    // The filter is client, module, lesson. A module of 0 and an empty lesson match every module
    // and lesson, as the filter cases further down show.
    EXPECT_EQ(store->sessions({"4", 0, ""}).size(), 2u);

    // A new run's typed answers keep theirs; a chosen answer has none.
    const long long run = store->beginRun(runOf(4, 1, "fruit", "2026-03-08 10:00:00"));
    ASSERT_GT(run, 0) << store->lastError();
    ExerciseRecord e;
    e.number = 1;
    e.cue = e.answer = "pear";
    e.shownAt = "2026-03-08 10:00:00";
    // The fields are attempt number, response, correct, milliseconds, error kind and similarity.
    e.answers.push_back({1, "paer", false, 1000, "transposition", 0.5});
    e.answers.push_back({2, "pear", true, 2000, "correct", 1.0});
    // An empty kind with no similarity stands for a chosen answer rather than a typed one.
    e.answers.push_back({3, "pear", true, 3000, "", std::nullopt});
    e.msToFirstAnswer = 1000;
    e.msToCorrect = 2000;
    e.wrongAnswers = 1;
    ASSERT_TRUE(store->saveExercise(run, e)) << store->lastError();
    history::Database db;
    std::string error;
    ASSERT_TRUE(db.open(path, false, error)) << error;
    // COALESCE turns a NULL kind into '-' and a NULL similarity into -1, and the similarity is
    // scaled to a whole percent, so 0.5 gives 50 and 1.0 gives 100. Skipping ids up to 4 leaves
    // only the three new rows. The final "- -1" shows that the empty kind was stored as NULL, not
    // as an empty string.
    EXPECT_EQ(db.scalarText("SELECT group_concat(COALESCE(error_kind, '-') || ' ' || COALESCE(CAST(similarity * 100 AS"
                            " INTEGER), -1), ',') FROM (SELECT * FROM answers WHERE id > 4 ORDER BY id)"),
              "transposition 50,correct 100,- -1");
    EXPECT_TRUE(reported.empty());
}

TEST_F(HistoryFixture, an_older_file_is_brought_up_to_date_and_keeps_its_history)
{
    std::ifstream in(std::string(TUTOR_TEST_FIXTURES) + "/history/history-v1.sql");
    const std::string v1((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(v1.empty());
    makeDatabase(path, v1);
    // Confirms the fixture is at version 1, so every upgrade step runs.
    ASSERT_EQ(count("PRAGMA user_version"), 1);

    ASSERT_TRUE(store->open()) << store->lastError();
    EXPECT_EQ(count("PRAGMA user_version"), HistoryStore::schemaVersion());
    // The upgrade creates the exercises_by_run index.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'exercises_by_run'"), 1);
    const auto points = store->sessions({"4", 0, ""});
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].lessonTitle, "Fruit");
    EXPECT_EQ(points[0].exercises, 2);
    EXPECT_EQ(points[0].firstTryCorrect, 1);
    EXPECT_DOUBLE_EQ(points[0].averageCueLevel, 2.5);
    // 0.2 minutes is the 12000 milliseconds of task time held in the fixture.
    EXPECT_DOUBLE_EQ(points[0].minutesOnTask, 0.2);
    const auto items = store->troubleItems({"4", 0, ""}, 10);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].cue, "quince");
    EXPECT_EQ(items[0].timesMissed, 1);
    EXPECT_EQ(items[0].lastRight, "");
    // The goal of 90 comes from the fixture, so goals survive the upgrade.
    EXPECT_EQ(store->weeklyGoalMinutes("4"), 90);
    // And the migrated file takes new runs.
    addRun(4, 1, "fruit", "2026-03-03 10:00:00", {missedThenRight("quince", CueLevel::None)});
    EXPECT_EQ(store->sessions({"4", 0, ""}).size(), 2u);
    EXPECT_EQ(store->troubleItems({"4", 0, ""}, 10).at(0).timesMissed, 2);
    EXPECT_TRUE(reported.empty());
}

TEST_F(HistoryFixture, a_file_of_a_newer_version_or_not_a_history_is_refused_untouched_with_one_message)
{
    // Each case builds a bad file, and `said` is a phrase the single reported message must
    // contain.
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* said;
    };
    const std::vector<Case> cases{
        {"newer version", [&] { makeDatabase(path, "CREATE TABLE future(x); PRAGMA user_version = 99;"); }, "newer version"},
        {"not a database", [&] { writeBytes(path, std::string(4096, 'z')); }, "not an exercise history"},
        {"a folder in its place", [&] { std::filesystem::create_directories(path); }, "not a regular file"},
        // Another program's SQLite file: neither adopted nor switched to a write-ahead log.
        {"another program's database", [&] { makeDatabase(path, "CREATE TABLE notes(id INTEGER, body TEXT);"); },
         "belongs to another program"},
        {"another program's tables at a version we know",
         [&] { makeDatabase(path, "CREATE TABLE clients(name TEXT); PRAGMA user_version = 2;"); },
         "belongs to another program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the folder first stops one case's file from being seen by the next.
        std::filesystem::remove_all(dir.file("clients"));
        c.make();
        // Only a regular file is read. For the folder case `before` stays empty and the content
        // check further down is skipped.
        const std::string before = std::filesystem::is_regular_file(path) ? readFile(path) : "";
        // For the folder case this is the mode of the folder, which must also stay as it was.
        const unsigned modeBefore = modeOf(path);
        // Clearing the messages here makes the count below cover only this case's store.
        reported.clear();
        store = makeStore();
        EXPECT_FALSE(store->open());
        // Every later use fails quietly: one message per run.
        EXPECT_EQ(store->beginRun(runOf(4, 1, "fruit", "2026-03-02 10:00:00")), 0);
        EXPECT_TRUE(store->sessions({"4", 0, ""}).empty());
        ExerciseRecord e;
        EXPECT_FALSE(store->saveExercise(1, e));
        // Exactly one message after the failed open and three failed calls, so the later failures
        // add nothing.
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_NE(reported[0].find(c.said), std::string::npos) << reported[0];
        // The message is passed on through a comma-delimited channel, so a comma inside it would
        // split it.
        EXPECT_EQ(reported[0].find(','), std::string::npos) << "the program's messages are comma-delimited";
        EXPECT_EQ(reported[0].find("not an error"), std::string::npos) << reported[0];
        EXPECT_EQ(modeOf(path), modeBefore);
        if (!before.empty()) {
            EXPECT_EQ(readFile(path), before);
        }
        // No write-ahead log was created, so the store neither switched the file's mode nor wrote
        // to it.
        EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    }
}

TEST_F(HistoryFixture, an_older_file_open_to_others_becomes_owner_only)
{
    ASSERT_TRUE(store->open());
    // The store is closed so the file's mode can be changed while nothing has it open.
    store.reset();
    ::chmod(path.c_str(), 0644);
    store = makeStore();
    ASSERT_TRUE(store->open());
    // Reopening tightens a group- and world-readable file back to owner-only.
    EXPECT_EQ(modeOf(path), 0600u);
}

// --- Writing --------------------------------------------------------------------------------

TEST_F(HistoryFixture, a_saved_exercise_is_updated_in_place_and_only_new_answers_are_added)
{
    const long long run = store->beginRun(runOf(4, 1, "fruit", "2026-03-02 10:00:00"));
    ExerciseRecord e;
    e.number = 1;
    e.cue = "pear";
    e.answer = "pear";
    e.shownAt = "2026-03-02 10:00:01";
    // An answer given with four fields leaves its error kind and similarity at their defaults.
    e.answers.push_back({1, "pear", true, 1500});
    e.msToFirstAnswer = e.msToCorrect = 1500;
    // Saving fills in e.rowId. The second save passes the same record back, so the same row is
    // updated instead of a second one being inserted.
    ASSERT_TRUE(store->saveExercise(run, e));
    const long long row = e.rowId;
    e.sayAnswers = 1; // heard the answer after getting it right
    e.cueLevel = CueLevel::SayAnswer;
    ASSERT_TRUE(store->saveExercise(run, e));
    EXPECT_EQ(e.rowId, row);
    EXPECT_EQ(count("SELECT COUNT(*) FROM exercises"), 1);
    // The one answer already saved is not inserted again on the second save.
    EXPECT_EQ(count("SELECT COUNT(*) FROM answers"), 1);
    // The two columns are packed into one number: say_answers 1 times 10 plus cue_level 4 for
    // SayAnswer gives 14.
    EXPECT_EQ(count("SELECT say_answers * 10 + cue_level FROM exercises"), 14);
}

TEST_F(HistoryFixture, text_from_outside_is_kept_as_it_was_written)
{
    // Quotes and SQL in a lesson's words are data; Windows-1252 bytes become UTF-8.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"it's", "it's"},
        {"'); DROP TABLE runs; --", "'); DROP TABLE runs; --"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"na\xC3\xAFve", "na\xC3\xAFve"},
    };
    for (const auto& [written, read] : cases) {
        // Each text is used as both the lesson file and the cue, so every case gets its own lesson
        // and run.
        addRun(4, 1, written, "2026-03-02 10:00:00", {missedThenRight(written, CueLevel::WrittenHint)});
        // The filter is given the UTF-8 form because the stored lesson name is compared as UTF-8.
        // The last pair is already UTF-8 and is expected back unchanged.
        const auto items = store->troubleItems({"4", 1, history::toUtf8(written)}, 10);
        ASSERT_EQ(items.size(), 1u) << written;
        EXPECT_EQ(items[0].cue, read);
        EXPECT_EQ(items[0].lessonFile, read);
    }
    // One run per case, so the quoted SQL was stored as text and dropped nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs"), static_cast<long long>(cases.size()));
}

TEST_F(HistoryFixture, deleting_a_client_removes_its_history_and_leaves_no_trace_in_the_file)
{
    // A string found nowhere else, so a raw byte search of the file can only find copies of this
    // cue.
    const std::string secret = "Zebediah-private-cue";
    addRun(7, 1, "fruit", "2026-03-02 10:00:00", {missedThenRight(secret, CueLevel::SpokenHint)});
    addRun(8, 1, "fruit", "2026-03-02 11:00:00", {rightFirstTime("plum")});
    // The goal is set so that its removal can be checked along with the runs.
    ASSERT_TRUE(store->setWeeklyGoalMinutes("7", 60));
    ASSERT_TRUE(store->deleteClient("7"));
    EXPECT_TRUE(store->sessions({"7", 0, ""}).empty());
    EXPECT_EQ(store->weeklyGoalMinutes("7"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs WHERE client = 7"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM exercises WHERE cue = 'Zebediah-private-cue'"), 0);
    // A LEFT JOIN with no matching exercise finds answers left without their exercise. Zero means
    // none were orphaned.
    EXPECT_EQ(count("SELECT COUNT(*) FROM answers a LEFT JOIN exercises e ON e.id = a.exercise WHERE e.id IS NULL"), 0);
    EXPECT_EQ(store->sessions({"8", 0, ""}).size(), 1u);
    // The cue must be gone from the raw bytes of both the database and its log, not just
    // unreachable by queries.
    for (const std::string suffix : {"", "-wal"})
        EXPECT_EQ(readFile(path + suffix).find(secret), std::string::npos) << "left in the file" << suffix;
}

// --- Questions ------------------------------------------------------------------------------

TEST_F(HistoryFixture, sessions_give_first_try_share_cue_level_and_minutes_per_run_in_time_order)
{
    // Exercise fields are cue, answer, answers, cue level, three flags, milliseconds and, in other
    // tests, the time shown. The minutes are 30000 + 60000 + 45000 + 15000 + 30000 = 180000 ms, or
    // 3.0 minutes, and lime's time counts here. Lime is left out of the exercise count, so there
    // are 4 exercises and a 1 in 4 first-try share.
    addRun(4, 2, "fruit", "2026-03-03 09:00:00",
           {rightFirstTime("pear", 30000), missedThenRight("plum", CueLevel::WrittenHint, 60000),
            {"fig", "fig", {}, CueLevel::Revealed, false, true, false, 45000},
            {"kiwi", "kiwi", {}, CueLevel::None, false, false, true, 15000},
            // Shown when the lesson was closed: practice time, but not an exercise done.
            {"lime", "lime", {}, CueLevel::None, false, false, false, 30000}});
    addRun(4, 1, "tools", "2026-03-02 09:00:00", {rightFirstTime("saw")});
    // A third run for another client checks that the client filter keeps it out.
    addRun(5, 1, "tools", "2026-03-01 09:00:00", {rightFirstTime("saw")}); // another client

    const auto all = store->sessions({"4", 0, ""});
    ASSERT_EQ(all.size(), 2u);
    // The tools run was added second but started a day earlier, so time order puts it first.
    EXPECT_EQ(all[0].lessonFile, "tools"); // oldest first
    const SessionPoint& p = all[1];
    EXPECT_EQ(p.module, 2);
    EXPECT_EQ(p.lessonTitle, "Title of fruit");
    EXPECT_EQ(p.startedAt, "2026-03-03 09:00:00");
    EXPECT_EQ(p.endedAt, "2026-03-03 09:00:00");
    EXPECT_EQ(p.exercises, 4);
    EXPECT_EQ(p.firstTryCorrect, 1);
    EXPECT_DOUBLE_EQ(p.firstTryCorrectPercent, 25.0);
    // Cue levels None, WrittenHint, Revealed and None count as 0, 2, 5 and 0. Lime is left out of
    // the average as it is from the exercise count.
    EXPECT_DOUBLE_EQ(p.averageCueLevel, (0 + 2 + 5 + 0) / 4.0);
    EXPECT_DOUBLE_EQ(p.minutesOnTask, 3.0);
    EXPECT_FALSE(p.imported);

    struct Filter {
        HistoryFilter filter;
        std::vector<std::string> lessons;
    };
    // Module 1 alone gives tools, and lesson fruit alone gives fruit. Tools with module 2 gives
    // nothing, because tools is in module 1. An unknown client gets an empty list.
    for (const Filter& f : std::vector<Filter>{{{"4", 1, ""}, {"tools"}},
                                               {{"4", 0, "fruit"}, {"fruit"}},
                                               {{"4", 2, "tools"}, {}},
                                               {{"5", 0, ""}, {"tools"}},
                                               {{"6", 0, ""}, {}}}) {
        std::vector<std::string> got;
        for (const auto& s : store->sessions(f.filter))
            got.push_back(s.lessonFile);
        EXPECT_EQ(got, f.lessons) << "client " << f.filter.clientNumber << " module " << f.filter.module;
    }
}

TEST_F(HistoryFixture, a_run_that_never_ended_has_no_end_time)
{
    const long long run = store->beginRun(runOf(4, 1, "fruit", "2026-03-02 10:00:00"));
    ASSERT_GT(run, 0);
    const auto points = store->sessions({"4", 0, ""});
    ASSERT_EQ(points.size(), 1u);
    // A run never ended reports an empty end time, not a made-up one.
    EXPECT_EQ(points[0].endedAt, "");
    EXPECT_EQ(points[0].exercises, 0);
    // With no exercises the share is 0 rather than the result of dividing 0 by 0.
    EXPECT_EQ(points[0].firstTryCorrectPercent, 0);
}

TEST_F(HistoryFixture, weekly_minutes_run_monday_to_sunday_with_empty_weeks_as_zero)
{
    // Converts minutes to the milliseconds that exercises carry.
    auto minutes = [](long long m) { return m * 60000; };
    // 2026-03-01 is a Sunday, 03-02 a Monday.
    addRun(4, 1, "a", "2026-03-01 23:50:00", {rightFirstTime("x", minutes(5))});
    addRun(4, 1, "a", "2026-03-02 00:10:00", {rightFirstTime("x", minutes(7))});
    addRun(4, 1, "a", "2026-03-08 20:00:00", {rightFirstTime("x", minutes(3))});
    addRun(4, 2, "b", "2026-03-20 10:00:00", {rightFirstTime("x", minutes(11))});
    addRun(5, 1, "a", "2026-03-03 10:00:00", {rightFirstTime("x", minutes(100))});

    struct Case {
        HistoryFilter filter;
        std::string today;
        std::vector<std::pair<std::string, double>> weeks;
    };
    // Weeks begin on Monday. The late-Sunday run's 5 minutes belong to the week before, while the
    // next Monday's 7 and the following Sunday's 3 make 10. Weeks with no runs, up to the week
    // holding today, appear as 0. Client 5's 100 minutes never show, and a client with no runs
    // gets no weeks at all.
    const std::vector<Case> cases{
        {{"4", 0, ""}, "2026-04-01",
         {{"2026-02-23", 5}, {"2026-03-02", 10}, {"2026-03-09", 0}, {"2026-03-16", 11}, {"2026-03-23", 0}, {"2026-03-30", 0}}},
        {{"4", 1, ""}, "2026-03-15", {{"2026-02-23", 5}, {"2026-03-02", 10}, {"2026-03-09", 0}}},
        {{"4", 0, "b"}, "2026-03-22", {{"2026-03-16", 11}}}, // Sunday: still the same week
        {{"4", 0, "b"}, "2026-03-23", {{"2026-03-16", 11}, {"2026-03-23", 0}}},
        {{"6", 0, ""}, "2026-03-23", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, double>> got;
        for (const WeekMinutes& w : store->weeklyMinutes(c.filter, c.today))
            got.emplace_back(w.weekStart, w.minutes);
        EXPECT_EQ(got, c.weeks) << "client " << c.filter.clientNumber << " today " << c.today;
    }
}

TEST_F(HistoryFixture, trouble_items_are_the_missed_and_cued_ones_most_missed_first)
{
    // Pear is right first time with no cue and is never listed. Kiwi is always right but needs a
    // cue both times, so it is listed with no misses.
    addRun(4, 1, "fruit", "2026-03-02 10:00:00",
           {missedThenRight("plum", CueLevel::None), rightFirstTime("pear"),
            {"fig", "fig", {}, CueLevel::Revealed, false, true, false, 0, "2026-03-02 10:01:00"},
            {"kiwi", "kiwi", {{"kiwi", true}}, CueLevel::SpokenHint, false, false, false, 0, "2026-03-02 10:02:00"}});
    addRun(4, 1, "fruit", "2026-03-04 10:00:00",
           {{"plum", "plum", {{"x", false}}, CueLevel::Revealed, false, true, false, 0, "2026-03-04 10:00:00"},
            {"fig", "fig", {{"fig", true}}, CueLevel::None, true, false, false, 0, "2026-03-04 10:03:00"},
            {"kiwi", "kiwi", {{"kiwi", true}}, CueLevel::CueAgain, false, false, false, 0, "2026-03-04 10:04:00"}});

    const auto items = store->troubleItems({"4", 0, ""}, 10);
    std::vector<std::string> order;
    for (const auto& i : items)
        order.push_back(i.cue);
    // plum: missed twice; fig: missed once, cued once; kiwi: cued twice, never missed.
    EXPECT_EQ(order, (std::vector<std::string>{"plum", "fig", "kiwi"}));
    const TroubleItem& plum = items[0];
    // Both plum runs count as seen and as missed.
    EXPECT_EQ(plum.timesSeen, 2);
    EXPECT_EQ(plum.timesMissed, 2);
    EXPECT_EQ(plum.lastSeen, "2026-03-04 10:00:00");
    // The last time right is the first run's, because the later plum was revealed after a wrong
    // answer.
    EXPECT_EQ(plum.lastRight, "2026-03-02 10:00:00");
    EXPECT_EQ(items[1].lastRight, "2026-03-04 10:03:00");
    EXPECT_EQ(items[2].timesCued, 2);
    EXPECT_EQ(items[2].timesMissed, 0);
    // The limit caps the list, so asking for 1 returns only the top item.
    EXPECT_EQ(store->troubleItems({"4", 0, ""}, 1).size(), 1u);
    // No module-2 runs exist, so that filter finds nothing.
    EXPECT_TRUE(store->troubleItems({"4", 2, ""}, 10).empty());
}

TEST_F(HistoryFixture, lessons_are_listed_once_under_their_latest_title)
{
    addRun(4, 2, "tools", "2026-03-01 10:00:00", {});
    addRun(4, 1, "fruit", "2026-03-02 10:00:00", {});
    // A newer run of the same lesson under another title. The listing must show this title, not
    // the older one.
    RunStart renamed = runOf(4, 1, "fruit", "2026-03-03 10:00:00");
    renamed.lessonTitle = "Fruit and nuts";
    // The id from beginRun goes straight to endRun.
    store->endRun(store->beginRun(renamed), "2026-03-03 10:05:00");
    addRun(5, 1, "other", "2026-03-02 10:00:00", {});
    // Client 5's lesson is not listed, and fruit appears once despite two runs.
    const auto lessons = store->lessons("4");
    ASSERT_EQ(lessons.size(), 2u);
    EXPECT_EQ(lessons[0].module, 1);
    EXPECT_EQ(lessons[0].lessonFile, "fruit");
    EXPECT_EQ(lessons[0].lessonTitle, "Fruit and nuts");
    EXPECT_EQ(lessons[1].lessonFile, "tools");
}

TEST_F(HistoryFixture, the_weekly_goal_is_kept_per_client_within_a_week)
{
    EXPECT_EQ(store->weeklyGoalMinutes("4"), 0);
    EXPECT_TRUE(store->setWeeklyGoalMinutes("4", 150));
    EXPECT_TRUE(store->setWeeklyGoalMinutes("5", 30));
    EXPECT_TRUE(store->setWeeklyGoalMinutes("4", 120));
    // A goal below zero, or above the 7 * 24 * 60 = 10080 minutes in a week, is refused.
    for (const int wrong : {-1, 7 * 24 * 60 + 1})
        EXPECT_FALSE(store->setWeeklyGoalMinutes("4", wrong));
    // The refused values leave the last accepted goal of 120 in place.
    EXPECT_EQ(store->weeklyGoalMinutes("4"), 120);
    EXPECT_EQ(store->weeklyGoalMinutes("5"), 30);
    // A fresh store reads the goal back from the file, not from the old store's memory.
    store = makeStore(); // kept in the file
    EXPECT_EQ(store->weeklyGoalMinutes("4"), 120);
}

// --- Export ---------------------------------------------------------------------------------

TEST(HistoryCsv, cells_that_a_spreadsheet_would_run_or_split_are_made_safe)
{
    // A leading =, +, - or @, a tab or a carriage return gets a ' prefix. A comma, a quote, a line
    // break or a carriage return puts the cell in quotes, with inner quotes doubled. A leading
    // carriage return gets both. An = in mid-cell and the empty cell are left as they are.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"pear", "pear"},
        {"", ""},
        {"=1+2", "'=1+2"},
        {"+SUM(A1)", "'+SUM(A1)"},
        {"-2", "'-2"},
        {"@cmd", "'@cmd"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"a=b", "a=b"},
        {"one, two", "\"one, two\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
    };
    for (const auto& [text, cell] : cases)
        EXPECT_EQ(history::csvCell(text), cell) << text;
}

TEST_F(HistoryFixture, the_export_has_one_row_per_answer_given)
{
    // Pear, missed then right, gives two answer rows, one with the wrong response "xpear". The
    // second exercise's cue, answer and response test cell escaping in the export. Fig was
    // revealed with no answer given, so it has no row.
    addRun(4, 1, "fruit", "2026-03-02 10:00:00",
           {missedThenRight("pear", CueLevel::None), {"=cmd", "one, \"two\"", {{"@x", true}}},
            {"fig", "fig", {}, CueLevel::Revealed, false, true}});
    addRun(4, 2, "tools", "2026-03-05 10:00:00", {rightFirstTime("saw")});
    addRun(5, 1, "fruit", "2026-03-02 10:00:00", {rightFirstTime("secret")});
    const std::string out = dir.file("export.csv");
    std::string error;
    ASSERT_TRUE(store->exportCsv({"4", 1, ""}, out, error)) << error;
    // The file opens with the UTF-8 byte order mark, and each row ends in CR LF. Only module 1 of
    // client 4 is exported, so neither tools nor client 5's cue appears.
    EXPECT_EQ(readFile(out),
              "\xEF\xBB\xBF"
              "Date and time,Module,Lesson,Exercise,Cue,Answer,Response,Correct,Attempt,Milliseconds,"
              "Review due on,Review interval days,Independent days in a row,Learned,Days missed,Stubborn,Probe,"
              "Error kind,Similarity\r\n"
              "2026-03-02 10:00:01,1,Title of fruit,1,pear,pear,xpear,no,1,1000,2026-03-03,1,0,no,0,no,no,,\r\n"
              "2026-03-02 10:00:02,1,Title of fruit,1,pear,pear,pear,yes,2,2000,2026-03-03,1,0,no,0,no,no,,\r\n"
              "2026-03-02 10:00:01,1,Title of fruit,2,'=cmd,\"one, \"\"two\"\"\",'@x,yes,1,1000,2026-03-03,1,0,no,0,no,no,,\r\n");
    // The export file is owner-only like the history.
    EXPECT_EQ(modeOf(out), 0600u);

    ASSERT_TRUE(store->exportCsv({"4", 0, ""}, out, error));
    // With module 0 the module-2 tools row is included.
    EXPECT_NE(readFile(out).find(",2,Title of tools,1,saw,saw,saw,yes,1,1000,2026-03-03,1,1,no,0,no,no,,\r\n"), std::string::npos);
    // Another client's cue never reaches this client's export.
    EXPECT_EQ(readFile(out).find("secret"), std::string::npos);
}

TEST_F(HistoryFixture, the_export_gives_each_typed_answer_its_kind_of_error_and_likeness)
{
    const long long run = store->beginRun(runOf(4, 1, "fruit", "2026-03-02 10:00:00"));
    ASSERT_GT(run, 0);
    ExerciseRecord e;
    e.number = 1;
    e.cue = e.answer = "table";
    e.shownAt = "2026-03-02 10:00:00";
    e.answers.push_back({1, "tabel", false, 1000, "transposition", 0.6});
    // A kind the file does not know is still made safe for a spreadsheet.
    e.answers.push_back({2, "tble", false, 2000, "=cmd", 2.0 / 3.0});
    e.answers.push_back({3, "table", true, 3000, "correct", 1.0});
    e.msToFirstAnswer = 1000;
    e.msToCorrect = 3000;
    e.wrongAnswers = 2;
    ASSERT_TRUE(store->saveExercise(run, e)) << store->lastError();
    ASSERT_TRUE(store->endRun(run, "2026-03-02 10:00:05"));
    const std::string out = dir.file("export.csv");
    std::string error;
    ASSERT_TRUE(store->exportCsv({"4", 0, ""}, out, error)) << error;
    const std::string csv = readFile(out);
    // Similarity is written with two decimals, so 0.6 becomes 0.60.
    EXPECT_NE(csv.find(",tabel,no,1,1000,2026-03-03,1,0,no,0,no,no,transposition,0.60\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",tble,no,2,2000,2026-03-03,1,0,no,0,no,no,'=cmd,0.67\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",table,yes,3,3000,2026-03-03,1,0,no,0,no,no,correct,1.00\r\n"), std::string::npos) << csv;
}

TEST_F(HistoryFixture, an_export_that_cannot_be_written_says_why_and_leaves_the_old_file)
{
    addRun(4, 1, "fruit", "2026-03-02 10:00:00", {rightFirstTime("pear")});
    std::string error;
    // A folder that does not exist makes the export fail and fill in the error text.
    EXPECT_FALSE(store->exportCsv({"4", 0, ""}, dir.file("no/such/folder/export.csv"), error));
    EXPECT_FALSE(error.empty());
    const std::string out = dir.file("export.csv");
    writeBytes(out, "old");
    // The hook makes the write step fail, so the export must give up with the earlier file still
    // in place.
    SafeFile::setFaultHook([](SafeFile::Step step, int) { return step == SafeFile::Step::Write; }); // a full disk
    error.clear();
    const bool written = store->exportCsv({"4", 0, ""}, out, error);
    // The hook is cleared straight after the call so it cannot affect any later write.
    SafeFile::setFaultHook(nullptr);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readFile(out), "old");
    EXPECT_TRUE(reported.empty()) << "an export failure is the export's own message, not the history's";
}

// --- Runs whose results were not saved, and sessions deleted ---------------------------------

TEST_F(HistoryFixture, a_run_whose_results_were_not_saved_stays_out_of_charts_exports_and_minutes)
{
    // The kept run has 60000 ms, or 1 minute. The dropped run has 120000 + 30000 ms, or 2.5
    // minutes. The tools run has 0.5 minutes.
    const long long kept = addRun(4, 1, "fruit", "2026-03-02 10:00:00",
                                  {missedThenRight("pear", CueLevel::WrittenHint, 60000)});
    const long long dropped = addRun(4, 1, "fruit", "2026-03-03 10:00:00",
                                     {missedThenRight("pear", CueLevel::SpokenHint, 120000),
                                      missedThenRight("quince", CueLevel::None, 30000)});
    addRun(4, 2, "tools", "2026-03-04 10:00:00", {rightFirstTime("saw", 30000)});
    ASSERT_TRUE(store->setResultsSaved(dropped, false));

    // The run stays in the file, marked; everything the therapist sees leaves it out.
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs"), 3);
    EXPECT_EQ(count("SELECT results_not_saved FROM runs WHERE id = " + std::to_string(dropped)), 1);
    const auto points = store->sessions({"4", 0, ""});
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].runId, kept);
    // All three runs fall in one Monday-to-Sunday week. Without the dropped run that week holds 1
    // + 0.5 = 1.5 minutes.
    const auto weeks = store->weeklyMinutes({"4", 0, ""}, "2026-03-04");
    ASSERT_EQ(weeks.size(), 1u);
    EXPECT_DOUBLE_EQ(weeks[0].minutes, 1.5);
    const auto items = store->troubleItems({"4", 0, ""}, 10);
    // Quince was missed only in the dropped run, so it must vanish from the list.
    ASSERT_EQ(items.size(), 1u) << "quince was missed only in the run not saved";
    EXPECT_EQ(items[0].cue, "pear");
    EXPECT_EQ(items[0].timesSeen, 1);
    const std::string out = dir.file("export.csv");
    std::string error;
    ASSERT_TRUE(store->exportCsv({"4", 0, ""}, out, error)) << error;
    EXPECT_EQ(readFile(out).find("quince"), std::string::npos);
    const std::string csv = readFile(out);
    // Each row ends in CR LF, so counting line feeds counts rows.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4) << "the header, the kept run's two answers and saw's one:\n" << csv;

    // Saved after all (the results screen's Save later): it counts again, items too.
    ASSERT_TRUE(store->setResultsSaved(dropped, true));
    EXPECT_EQ(store->sessions({"4", 0, ""}).size(), 3u);
    // With the dropped run saved again: 1 + 2.5 + 0.5 = 4.0 minutes.
    EXPECT_DOUBLE_EQ(store->weeklyMinutes({"4", 0, ""}, "2026-03-04")[0].minutes, 4.0);
    EXPECT_EQ(store->troubleItems({"4", 0, ""}, 10).size(), 2u);
    // Pear is seen once in each fruit run, so 2 times once both count.
    EXPECT_EQ(store->troubleItems({"4", 1, "fruit"}, 10).at(0).timesSeen, 2);
    // A total worked out from scratch agrees with the one kept as runs were marked.
    ASSERT_TRUE(store->setResultsSaved(dropped, false));
    const auto before = store->troubleItems({"4", 0, ""}, 10);
    ASSERT_TRUE(store->rebuildTotals());
    const auto after = store->troubleItems({"4", 0, ""}, 10);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0].timesSeen, before[0].timesSeen);
}

TEST_F(HistoryFixture, deleting_a_session_removes_it_its_exercises_and_answers_and_recounts_its_items)
{
    const std::string secret = "Mistaken-entry-cue";
    addRun(4, 1, "fruit", "2026-03-02 10:00:00", {missedThenRight("pear", CueLevel::WrittenHint)});
    const long long mistaken = addRun(4, 1, "fruit", "2026-03-03 10:00:00",
                                      {missedThenRight("pear", CueLevel::SpokenHint), missedThenRight(secret, CueLevel::None)});
    addRun(5, 1, "fruit", "2026-03-03 10:00:00", {missedThenRight("pear", CueLevel::None)}); // another client
    // Pear and the secret cue are both trouble items before the delete.
    ASSERT_EQ(store->troubleItems({"4", 0, ""}, 10).size(), 2u);

    ASSERT_TRUE(store->deleteSession(mistaken));
    EXPECT_EQ(store->sessions({"4", 0, ""}).size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs WHERE id = " + std::to_string(mistaken)), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM exercises WHERE run = " + std::to_string(mistaken)), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM answers a LEFT JOIN exercises e ON e.id = a.exercise WHERE e.id IS NULL"), 0);
    const auto items = store->troubleItems({"4", 0, ""}, 10);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].cue, "pear");
    // Only the first run's pear is left, so it was seen once.
    EXPECT_EQ(items[0].timesSeen, 1);
    // Client 5 also has a pear, and its count must not be lowered by this client's delete.
    EXPECT_EQ(store->troubleItems({"5", 0, ""}, 10).at(0).timesSeen, 1) << "another client's item is not touched";
    for (const std::string suffix : {"", "-wal"})
        EXPECT_EQ(readFile(path + suffix).find(secret), std::string::npos) << "left in the file" << suffix;
    EXPECT_TRUE(reported.empty());
}

// --- Client numbers ---------------------------------------------------------------------------

TEST_F(HistoryFixture, numbers_that_differ_only_in_form_are_two_clients_with_two_histories)
{
    // A hand-edited or older client list: Alice is "5" (record c5.txt), Carol "05" (c05.txt).
    std::vector<std::string> recordsAsked;
    // The callback records each client number it is asked for and returns an empty string.
    store = makeStore([&](const std::string& number) {
        recordsAsked.push_back(number);
        return std::string();
    });
    addRun("5", 1, "fruit", "2026-03-02 10:00:00", {rightFirstTime("pear", 60000)});
    addRun("05", 1, "tools", "2026-03-03 10:00:00", {missedThenRight("saw", CueLevel::WrittenHint, 30000)});
    ASSERT_TRUE(store->setWeeklyGoalMinutes("05", 45));

    struct Case {
        std::string number;
        std::string lesson;
        int goal;
    };
    // "5" has no goal and "05" has 45, so the two forms must not share a row.
    for (const Case& c : {Case{"5", "fruit", 0}, Case{"05", "tools", 45}}) {
        SCOPED_TRACE(c.number);
        const auto points = store->sessions({c.number, 0, ""});
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].lessonFile, c.lesson);
        ASSERT_EQ(store->lessons(c.number).size(), 1u);
        EXPECT_EQ(store->weeklyGoalMinutes(c.number), c.goal);
    }
    // "5" got pear right first time and so has no trouble items. "05" missed saw.
    EXPECT_TRUE(store->troubleItems({"5", 0, ""}, 10).empty());
    EXPECT_EQ(store->troubleItems({"05", 0, ""}, 10).size(), 1u);
    // Each client's progress notes are read under the number as the list has it.
    EXPECT_NE(std::find(recordsAsked.begin(), recordsAsked.end(), "05"), recordsAsked.end());
    EXPECT_NE(std::find(recordsAsked.begin(), recordsAsked.end(), "5"), recordsAsked.end());

    // Deleting Carol removes exactly Carol's rows.
    ASSERT_TRUE(store->deleteClient("05"));
    EXPECT_TRUE(store->sessions({"05", 0, ""}).empty());
    EXPECT_EQ(store->weeklyGoalMinutes("05"), 0);
    EXPECT_EQ(store->sessions({"5", 0, ""}).size(), 1u);
    // Only the "5" run remains, and it is matched as text.
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs WHERE client = '5'"), 1);
}

TEST_F(HistoryFixture, rows_of_a_file_keyed_by_whole_numbers_keep_their_client_as_its_text)
{
    // A file of the first version: client numbers as whole numbers (SQLite kept "05" as 5 there).
    std::ifstream in(std::string(TUTOR_TEST_FIXTURES) + "/history/history-v1.sql");
    const std::string v1((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    makeDatabase(path, v1);
    // Counts are taken before the store opens, to compare with after the upgrade.
    const long long exercises = count("SELECT COUNT(*) FROM exercises");
    const long long answers = count("SELECT COUNT(*) FROM answers");
    ASSERT_GT(exercises, 0);

    ASSERT_TRUE(store->open()) << store->lastError();
    EXPECT_EQ(count("PRAGMA user_version"), HistoryStore::schemaVersion());
    // After the upgrade every client number in both tables is stored as text.
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs WHERE typeof(client) <> 'text'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clients WHERE typeof(number) <> 'text'"), 0);
    // The old whole number 4 now matches the text '4'.
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs WHERE client = '4'"), 1);
    // Nothing that hangs off a run was lost when its table was made anew.
    EXPECT_EQ(count("SELECT COUNT(*) FROM exercises"), exercises);
    EXPECT_EQ(count("SELECT COUNT(*) FROM answers"), answers);
    EXPECT_EQ(count("SELECT COUNT(*) FROM pragma_foreign_key_check"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'runs_by_client'"), 1);
    // And the keys still hold: deleting the client takes its exercises and answers with it.
    ASSERT_TRUE(store->deleteClient("4"));
    // Every fixture exercise belonged to client 4, so none is left once it is deleted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM exercises"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM answers"), 0);
    EXPECT_TRUE(reported.empty());
}

// --- Kinds of typed errors over time --------------------------------------------------------

TEST_F(HistoryFixture, typed_errors_are_counted_by_kind_per_week_for_the_chart)
{
    // answers: response, correct, kind
    using Answers = std::vector<std::tuple<std::string, bool, std::string>>;
    // Each call makes one run holding one exercise, with attempts numbered from 1 and 1000 ms per
    // attempt. A failed ASSERT returns from the lambda only. An unsaved run is marked only after
    // it is written and ended.
    auto run = [&](const std::string& at, const Answers& answers, bool saved = true) {
        const long long id = store->beginRun(runOf(4, 1, "fruit", at));
        ExerciseRecord e;
        e.number = 1;
        e.cue = e.answer = "table";
        e.shownAt = at;
        int attempt = 0;
        for (const auto& [response, correct, kind] : answers)
            e.answers.push_back({++attempt, response, correct, 1000LL * attempt, kind, 0.5});
        e.msToFirstAnswer = 1000;
        ASSERT_TRUE(store->saveExercise(id, e)) << store->lastError();
        ASSERT_TRUE(store->endRun(id, at));
        if (!saved)
            ASSERT_TRUE(store->setResultsSaved(id, false));
    };
    // Monday 2 March and the Sunday that ends its week; then Tuesday 10 March.
    run("2026-03-02 10:00:00", {{"tabel", false, "transposition"}, {"table", true, "correct"}});
    run("2026-03-08 18:00:00", {{"cable", false, "real-word"}, {"tabl", false, "omission"}, {"tbale", false, "transposition"}});
    run("2026-03-10 09:00:00", {{"tble", false, "omission"}, {"pick", true, ""}});
    run("2026-03-11 09:00:00", {{"tabel", false, "transposition"}}, false); // results not kept
    run("2026-03-12 09:00:00", {{"x", false, ""}}); // an answer from before kinds were kept

    // Correct answers and answers with no kind are not counted, and the unsaved run is left out.
    // The first week has transposition twice and real-word and omission once each. The second week
    // has one omission. Within a week, kinds come in name order.
    const auto counts = store->weeklyErrorKinds({"4", 0, ""});
    std::vector<std::string> seen;
    for (const WeekErrorCount& c : counts)
        seen.push_back(c.weekStart + " " + c.kind + " " + std::to_string(c.count));
    EXPECT_EQ(seen, (std::vector<std::string>{"2026-03-02 omission 1", "2026-03-02 real-word 1",
                                              "2026-03-02 transposition 2", "2026-03-09 omission 1"}));
    // Client 5 has no runs and module 2 has none either, so both give nothing.
    EXPECT_TRUE(store->weeklyErrorKinds({"5", 0, ""}).empty());
    EXPECT_TRUE(store->weeklyErrorKinds({"4", 2, ""}).empty());

    ProgressPresenter presenter(*store, "4", "Ann Lee");
    const ErrorKindChart chart = presenter.errorKindChart({"4", 0, ""});
    // The chart keeps only weeks with counts, one column each. Every kind's counts line up with
    // these columns.
    EXPECT_EQ(chart.weeks, (std::vector<std::string>{"2026-03-02", "2026-03-09"}));
    ASSERT_EQ(chart.kinds.size(), 3u);
    // In the order of the kinds, not of their names.
    EXPECT_EQ(chart.kinds[0].caption, "real words");
    EXPECT_EQ(chart.kinds[0].counts, (std::vector<int>{1, 0}));
    EXPECT_EQ(chart.kinds[1].caption, "letter swaps");
    EXPECT_EQ(chart.kinds[1].counts, (std::vector<int>{2, 0}));
    EXPECT_EQ(chart.kinds[2].caption, "letters left out");
    EXPECT_EQ(chart.kinds[2].counts, (std::vector<int>{1, 1}));
    // A count of 1 takes the singular caption. Weeks are joined with "; ".
    EXPECT_EQ(ProgressPresenter::errorKindChartText(chart),
              "2-8 Mar: 1 real word, 2 letter swaps, 1 letter left out; 9-15 Mar: 1 letter left out");
    // An empty chart gives a sentence, not an empty string.
    EXPECT_EQ(ProgressPresenter::errorKindChartText(presenter.errorKindChart({"5", 0, ""})),
              "No wrong typed answers recorded");
}
