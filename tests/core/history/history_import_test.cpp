// The first use of a client's history brings in the lesson blocks of the client's text
// progress record, written here by the program's own record and report code.

#include <gtest/gtest.h>

#include "../clients/ClientsFixture.h"
#include "clients/LessonReport.h"
#include "clients/ProgressRecord.h"
#include "history/HistoryStore.h"
#include "history/RecordImport.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

struct ImportTest : ClientsFixture {
    // The record writes through the base fixture's clients and fake clock, so saveLesson can set
    // each block's date by moving the clock.
    ProgressRecord record{clients, clock};
    std::vector<std::string> reported;

    void SetUp() override
    {
        ClientsFixture::SetUp();
        // The client number "4" set here is the one the sessions queries below ask for.
        clients.state() = {"Ann Lee", "4"};
    }

    std::unique_ptr<HistoryStore> makeStore()
    {
        // The store file sits in the clients' folder. The path function lets the store find a
        // client's text record and import it on first use.
        auto store = std::make_unique<HistoryStore>(clients.GetClientDirectory() + HistoryStore::kFileName,
                                                    [this](const std::string& n) { return clients.recordPathFor(n); });
        store->setErrorReporter([this](const std::string& m) { reported.push_back(m); });
        return store;
    }

    // A lesson saved to the record as the results screen saves it.
    void saveLesson(const std::string& title, int day, int hour, int minute, int answered, int skipped,
                    std::array<int, 5> correctAfterTries)
    {
        // Only the day, hour and minute are changed; the rest of the date comes from the fake
        // clock, and the expected start times follow from these three.
        clock.now.tm_mday = day;
        clock.now.tm_hour = hour;
        clock.now.tm_min = minute;
        LessonResults r;
        r.ExercisesAnswered = answered;
        r.ExercisesSkipped = skipped;
        r.CorrectAfterTries = correctAfterTries;
        r.ChoicesType = 1;
        r.ChoiceCount = 4;
        r.lessonTitle = title;
        // The block is built by the program's own report code, so the import is tested against
        // text the program really writes.
        std::string text = BuildLessonReport(r).StatsText;
        ASSERT_TRUE(record.WriteStatsToUserRecord(text, title));
    }
};

} // namespace

TEST_F(ImportTest, the_records_lessons_become_sessions_with_their_totals)
{
    saveLesson("Animals", 2, 9, 5, 10, 2, {0, 7, 1, 0, 0});  // 8 tried, 7 right first time
    saveLesson("Food", 3, 14, 30, 3, 0, {0, 0, 3, 0, 0});    // none right first time
    // Hour zero tests the record's am/pm time: midnight must come back as 00, not 12.
    saveLesson("Colours", 4, 0, 15, 7, 0, {0, 2, 2, 1, 0});  // 2 of 7: 28%
    // The title holds a non-ASCII single byte, and it is expected back in UTF-8 in the session
    // title.
    saveLesson("Caf\xE9 words", 5, 12, 0, 1, 0, {0, 1, 0, 0, 0});

    auto store = makeStore();
    const auto points = store->sessions({"4", 0, ""});
    ASSERT_EQ(points.size(), 4u);
    struct Expected {
        const char* startedAt;
        const char* title;
        int exercises;
        int firstTry;
    };
    const Expected expected[] = {
        {"2026-03-02 09:05:00", "Animals", 10, 7},
        {"2026-03-03 14:30:00", "Food", 3, 0},
        {"2026-03-04 00:15:00", "Colours", 7, 2},
        {"2026-03-05 12:00:00", "Caf\xC3\xA9 words", 1, 1},
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_TRUE(points[i].imported);
        EXPECT_EQ(points[i].startedAt, expected[i].startedAt);
        EXPECT_EQ(points[i].lessonTitle, expected[i].title);
        EXPECT_EQ(points[i].exercises, expected[i].exercises);
        EXPECT_EQ(points[i].firstTryCorrect, expected[i].firstTry);
        // The record keeps no timings, so imported sessions report no time on task.
        EXPECT_EQ(points[i].minutesOnTask, 0);
    }
    // The percentage is taken over exercises answered, not tried: 7 of 10 gives 70, not 7 of 8.
    EXPECT_DOUBLE_EQ(points[0].firstTryCorrectPercent, 70.0);
    EXPECT_TRUE(store->lessons("4").empty()) << "the record names no lesson file to filter by";
    EXPECT_TRUE(reported.empty());
}

TEST_F(ImportTest, the_record_is_imported_once_and_before_the_first_recorded_lesson)
{
    saveLesson("Animals", 2, 9, 5, 4, 0, {0, 4, 0, 0, 0});
    auto store = makeStore();
    RunStart run;
    run.clientNumber = "4";
    run.module = 1;
    run.lessonFile = "animals";
    run.lessonTitle = "Animals";
    run.startedAt = "2026-03-09 10:00:00";
    const long long id = store->beginRun(run);
    ASSERT_GT(id, 0);
    store->endRun(id, "2026-03-09 10:10:00");
    // The lesson just recorded reaches the record too; it must not come in a second time.
    saveLesson("Animals", 9, 10, 10, 4, 0, {0, 4, 0, 0, 0});

    // The second pass uses a fresh store on the same file. That checks the import is remembered in
    // the file and not just in one store object, and that the record's copy of the recorded lesson
    // is still not imported.
    for (int open = 0; open < 2; ++open) {
        const auto points = store->sessions({"4", 0, ""});
        ASSERT_EQ(points.size(), 2u);
        EXPECT_TRUE(points[0].imported);
        EXPECT_FALSE(points[1].imported);
        store = makeStore(); // and the next run of the program
    }
}

TEST_F(ImportTest, blocks_that_are_not_whole_lesson_blocks_are_passed_over)
{
    saveLesson("Animals", 2, 9, 5, 4, 0, {0, 4, 0, 0, 0});
    // A block of another shape, and a torn block a crash left.
    std::string plain = "~Some notes of the therapist~";
    ASSERT_TRUE(record.WriteStatsToUserRecord(plain, "Notes"));
    // A rule and a date line with nothing after them, as if writing stopped part way.
    std::ofstream(clients.ClientRecordPath(), std::ios::binary | std::ios::app)
        << "\r\n" << ProgressRecord::kRule << "\r\nMarch 09, 2026  9:05 am       Ann Lee\r\n";

    // The record text is parsed directly, with no store, so only the parser's rules are under
    // test.
    const auto sessions = sessionsOfRecord(readFile(clients.ClientRecordPath()));
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[1].lessonTitle, "Notes");
    EXPECT_EQ(sessions[1].exercises, 0);
    EXPECT_FALSE(sessions[1].firstTryCorrect) << "a block without the list of tries says nothing of them";
    // Hand-edited date lines are not guessed at.
    for (const char* line : {"Smarch 07, 2026  9:05 am", "March 07, 2026  13:05 pm", "March 07 2026 9:05"}) {
        // Each block is whole apart from its date line, so a rejected block can only be due to the
        // date.
        const std::string block = ProgressRecord::kRule + "\r\n" + line + "       Ann\r\nTUTOR\r\nLESSON: X\r\n";
        EXPECT_FALSE(sessionOfBlock(block)) << line;
    }
}

TEST_F(ImportTest, a_client_without_a_record_has_an_empty_history)
{
    auto store = makeStore();
    // A missing record is not an error: both queries come back empty and nothing is reported.
    EXPECT_TRUE(store->sessions({"4", 0, ""}).empty());
    EXPECT_TRUE(store->weeklyMinutes({"4", 0, ""}, "2026-03-09").empty());
    EXPECT_TRUE(reported.empty());
}
