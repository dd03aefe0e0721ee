/*
 * Checks the progress screen's wording helpers and ProgressPresenter against a FakeHistory filled
 * through add, whose arguments are client, module, lesson file, day, first-try percent, average
 * cue, minutes, an optional imported flag and an optional time of day that otherwise reads
 * 10:00:00. A presenter is built over a history, a client id string and a display name, and
 * charts, troubleRows and exportCsv take a filter made by filter(module, lessonFile), with module
 * 0 and an empty file meaning everything. Static helpers are checked with tables of cases. Tests
 * change the fake's goals and items after building a presenter, so each call reads the history
 * afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fakes/FakeHistory.h"
#include "history/ProgressPresenter.h"

namespace tutor {
namespace {

using testing::FakeHistory;

TEST(PracticeDoseLine, SaysTheWeeksMinutesAgainstTheGoal)
{
    struct Case {
        double minutes;
        int goal;
        const char* line;
    };
    // Worked cases: 0.4 minutes is 24 seconds; 59.6 seconds rounds to 60 and reads as a minute;
    // 0.001 minutes is 0.06 seconds yet reads as 1 second, so only an exact zero says nothing;
    // 25.5 rounds up to 26; a goal of 0 drops the "of" part; a negative total reads as 0.
    const std::vector<Case> cases = {
        {0, 0, "This week: 0 minutes"},
        {1, 0, "This week: 1 minute"},
        // A short lesson never reads as nothing: under a minute its seconds are said.
        {35.0 / 60, 0, "This week: 35 seconds"},
        {0.4, 60, "This week: 24 seconds of 60 minutes"},
        {1.0 / 60, 0, "This week: 1 second"},
        {0.001, 0, "This week: 1 second"},
        {59.6 / 60, 0, "This week: 1 minute"},
        {1.4, 0, "This week: 1 minute"},
        {25.5, 60, "This week: 26 of 60 minutes"},
        {90, 60, "This week: 90 of 60 minutes"}, // beyond the goal is said as it is
        {3, 1, "This week: 3 of 1 minute"},
        {-2, 30, "This week: 0 of 30 minutes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(practiceDoseLine(c.minutes, c.goal), c.line) << c.minutes << " / " << c.goal;
}

// Weeks run Monday to Sunday, and 2026-03-15 is the Sunday closing the week of 9 March, so 15 plus
// 5 gives 20 while the 40 from the week before and client 2's 99 stay out.
TEST(PracticeDoseLine, CountsOnlyTheWeekHoldingToday)
{
    FakeHistory history;
    history.add(1, 1, "a", "2026-03-02", 50, 1, 40); // Monday of the week before
    history.add(1, 1, "a", "2026-03-10", 50, 1, 15); // Tuesday of this week
    history.add(1, 2, "b", "2026-03-15", 50, 1, 5);  // its Sunday
    history.add(2, 1, "a", "2026-03-11", 50, 1, 99); // another client
    const auto weeks = history.weeklyMinutes({"1", 0, ""}, "2026-03-15");
    EXPECT_DOUBLE_EQ(minutesThisWeek(weeks), 20);
    // A week without practice since: nothing this week, though there was before.
    EXPECT_DOUBLE_EQ(minutesThisWeek(history.weeklyMinutes({"1", 0, ""}, "2026-03-16")), 0);
    // An empty list of weeks gives 0 rather than failing.
    EXPECT_DOUBLE_EQ(minutesThisWeek({}), 0);
}

// std::tm counts years from 1900 and months from 0, so year 126 and month 0 are January 2026; the
// day comes out zero-padded.
TEST(HistoryDate, IsTheLocalDayAsTheQueriesTakeIt)
{
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 0;
    t.tm_mday = 5;
    EXPECT_EQ(historyDate(t), "2026-01-05");
}

// Client 1 has three recorded lessons across modules 1 and 2 plus one imported lesson with no cue
// level or minutes; client 7 is there only to prove it never leaks into client 1's figures.
struct PresenterWorld {
    FakeHistory history;
    PresenterWorld()
    {
        history.add(1, 2, "sent1", "2026-01-05", 40, 2.5, 20);
        history.add(1, 1, "words2", "2026-01-06", 60, 1.5, 15);
        history.add(1, 1, "words1", "2026-01-07", 70, 1.0, 10);
        history.add(1, 1, "words1", "2025-12-01", 55, 0, 0, true); // from the text record
        history.add(7, 4, "func", "2026-01-07", 90, 0.2, 30);      // another client
    }
};

TEST(ProgressPresenter, FilterChoicesListOnlyWhatTheClientHasHistoryFor)
{
    PresenterWorld w;
    ProgressPresenter p(w.history, "1", "Ann Lee");
    // Expected: the catch-all entry first, then one entry per module client 1 has history for;
    // client 7's module 4 must not appear.
    const auto modules = p.moduleChoices();
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[0].caption, "All modules");
    EXPECT_EQ(modules[1].module, 1);
    EXPECT_EQ(modules[1].caption, "Words (module 1)");
    EXPECT_EQ(modules[2].caption, "Sentences (module 2)");

    // Module 1 holds words1 and words2, so the list is the catch-all plus two; the imported words1
    // adds no second entry. The fake titles each file as "Title of" plus the file name.
    const auto words = p.lessonChoices(1);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].caption, "All lessons");
    EXPECT_TRUE(words[0].lessonFile.empty());
    EXPECT_EQ(words[1].lessonFile, "words1");
    EXPECT_EQ(words[1].caption, "Title of words1");
    // Every module: the module is named beside the title.
    const auto all = p.lessonChoices(0);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3].caption, "Title of sent1 (module 2)");
    EXPECT_EQ(all[3].module, 2);

    // Module captions come from the number alone, with no history needed.
    EXPECT_EQ(ProgressPresenter::moduleCaption(11), "Synonyms, Antonyms, and Homonyms (module 11)");
    EXPECT_EQ(ProgressPresenter::moduleCaption(15), "Understanding Questions (module 15)");
}

TEST(ProgressPresenter, ImportedSessionsChartTheirTotalsButNoCues)
{
    PresenterWorld w;
    ProgressPresenter p(w.history, "1", "Ann Lee");
    // Imported lessons go to a separate series, so firstTry holds 3 points and firstTryImported 1,
    // sessionCount adds both to 4, and cueLevel has 3 because imported lessons bring no cue data.
    const ProgressCharts all = p.charts(p.filter(0, ""), "2026-01-08");
    ASSERT_EQ(all.firstTry.size(), 3u);
    ASSERT_EQ(all.firstTryImported.size(), 1u);
    EXPECT_EQ(all.sessionCount(), 4);
    EXPECT_EQ(all.cueLevel.size(), 3u);
    EXPECT_EQ(all.firstTryImported[0].at, "2025-12-01 10:00:00");
    EXPECT_DOUBLE_EQ(all.firstTryImported[0].value, 55);
    EXPECT_EQ(all.firstTry[0].at, "2026-01-05 10:00:00"); // oldest first
    EXPECT_DOUBLE_EQ(all.cueLevel[0].value, 2.5);
    EXPECT_EQ(ProgressPresenter::summary(all),
              "4 lessons, of which 1 from the earlier progress record (totals only: hollow points, no cue data).");

    // They name no lesson, so only "every lesson" holds them.
    const ProgressCharts one = p.charts(p.filter(1, "words1"), "2026-01-08");
    EXPECT_EQ(one.firstTry.size(), 1u);
    EXPECT_EQ(one.firstTryImported.size(), 0u);
    // Module 2 holds a single lesson, so the summary uses the singular and says nothing of the
    // earlier record.
    EXPECT_EQ(ProgressPresenter::summary(p.charts(p.filter(2, ""), "2026-01-08")), "1 lesson.");
}

TEST(ProgressPresenter, RunsEndedBeforeTheirFirstExerciseAreNotCharted)
{
    FakeHistory history;
    // add returns the stored row, so setting exercises to 0 on it marks a run that ended before
    // its first exercise.
    history.add(1, 1, "a", "2026-01-05", 0, 0, 0).exercises = 0;
    history.add(1, 1, "a", "2026-01-06", 80, 1, 5);
    ProgressPresenter p(history, "1", "Ann");
    const ProgressCharts c = p.charts(p.filter(0, ""), "2026-01-06");
    ASSERT_EQ(c.firstTry.size(), 1u);
    EXPECT_DOUBLE_EQ(c.firstTry[0].value, 80);
}

TEST(ProgressPresenter, WeeklyBarsShowTheLatestWeeksWithTheGoal)
{
    FakeHistory history;
    // A row a year older than today falls outside the kWeeksShown bars; the last bar starts on
    // Monday 2026-01-05, the week holding 2026-01-08, and shows only its 30 minutes.
    history.add(1, 1, "a", "2025-01-06", 50, 1, 12); // more than a year back
    history.add(1, 1, "a", "2026-01-06", 50, 1, 30);
    history.goals["1"] = 45;
    ProgressPresenter p(history, "1", "Ann");
    const ProgressCharts c = p.charts(p.filter(0, ""), "2026-01-08");
    ASSERT_EQ(c.weeks.size(), static_cast<std::size_t>(ProgressPresenter::kWeeksShown));
    EXPECT_EQ(c.weeks.back().weekStart, "2026-01-05");
    EXPECT_DOUBLE_EQ(c.weeks.back().minutes, 30);
    EXPECT_EQ(c.goalMinutes, 45);
    EXPECT_EQ(ProgressPresenter::goalCaption(c.goalMinutes), "Goal: 45 minutes");
    // The goal is read on each charts call, so changing it in the fake shows up without a new
    // presenter.
    history.goals["1"] = 0;
    EXPECT_EQ(p.charts(p.filter(0, ""), "2026-01-08").goalMinutes, 0);
    EXPECT_EQ(ProgressPresenter::goalCaption(0), "No weekly goal set");
}

TEST(ProgressPresenter, TheTrendIsTheAverageOfTheLatestLessons)
{
    struct Case {
        std::vector<double> values;
        int window;
        std::vector<double> trend;
    };
    // Each point averages itself and up to window-1 points before it, and the output is as long as
    // the input: with window 3, 10, 20, 30, 40 give 10, (10+20)/2=15, (10+20+30)/3=20 and
    // (20+30+40)/3=30.
    const std::vector<Case> cases = {
        {{}, 3, {}},
        {{10}, 3, {10}},
        {{10, 20, 30, 40}, 3, {10, 15, 20, 30}},
        {{0, 100, 0, 100}, 2, {0, 50, 50, 50}},
    };
    for (const Case& c : cases) {
        std::vector<ChartPoint> points;
        for (double v : c.values)
            points.push_back({"2026-01-01 10:00:00", v});
        const auto got = ProgressPresenter::trend(points, c.window);
        ASSERT_EQ(got.size(), c.trend.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_DOUBLE_EQ(got[i].value, c.trend[i]) << i;
    }
}

TEST(ProgressPresenter, ATrendIsDrawnOnlyOverManyLessons)
{
    FakeHistory history;
    // Adds kTrendFrom-1 lessons on January days with zero-padded dates, each scoring its day
    // number; the dates stay valid only while kTrendFrom is at most 32.
    for (int day = 1; day < ProgressPresenter::kTrendFrom; ++day)
        history.add(1, 1, "a", "2026-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day), day, 1, 5);
    ProgressPresenter p(history, "1", "Ann");
    EXPECT_TRUE(p.charts(p.filter(0, ""), "2026-02-01").firstTryTrend.empty());
    // One more, from the text record: it counts for the score's trend, not for the cues'.
    history.add(1, 1, "a", "2025-12-01", 50, 0, 0, true);
    // The imported lesson makes kTrendFrom score points and so a score trend starting at its older
    // date, but the cue series still has kTrendFrom-1 points and draws no trend.
    const ProgressCharts c = p.charts(p.filter(0, ""), "2026-02-01");
    ASSERT_EQ(c.firstTryTrend.size(), static_cast<std::size_t>(ProgressPresenter::kTrendFrom));
    EXPECT_EQ(c.firstTryTrend.front().at, "2025-12-01 10:00:00");
    EXPECT_DOUBLE_EQ(c.firstTryTrend.front().value, 50);
    EXPECT_TRUE(c.cueTrend.empty());
}

TEST(ProgressPresenter, TroubleRowsReadAsTheTableShowsThem)
{
    FakeHistory history;
    history.add(1, 1, "words1", "2026-01-05", 50, 1, 5);
    // TroubleItem fields by position: module, lesson file, cue, answer, seen, missed, cued, last
    // seen, last right, with an empty last right meaning the item was never answered right.
    TroubleItem never{1, "words1", "cup", "cup", 4, 4, 3, "2026-01-05 10:02:13", ""};
    TroubleItem once{1, "words1", "dog", "dog", 6, 2, 5, "2026-01-05 10:03:00", "2026-01-04 09:00:59"};
    TroubleItem otherLesson{1, "gone", "hat", "hat", 1, 1, 0, "2026-01-05 10:04:00", ""};
    history.items = {{"1", once}, {"1", never}, {"1", otherLesson}, {"2", never}};
    ProgressPresenter p(history, "1", "Ann");
    const auto rows = p.troubleRows(p.filter(0, ""));
    // Client 2's item is left out. The rows come back in a different order from history.items:
    // cup, then dog, then hat.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cue, "cup");
    EXPECT_EQ(rows[0].lesson, "Title of words1");
    EXPECT_EQ(rows[0].seen, "4");
    EXPECT_EQ(rows[0].missed, "4");
    EXPECT_EQ(rows[0].cued, "3");
    // Times drop their seconds instead of rounding, so 10:02:13 becomes 10:02 and 09:00:59 becomes
    // 09:00.
    EXPECT_EQ(rows[0].lastSeen, "2026-01-05 10:02");
    EXPECT_EQ(rows[0].lastRight, "never");
    EXPECT_EQ(rows[1].lastRight, "2026-01-04 09:00");
    // A lesson without a title in the history is named by its file.
    EXPECT_EQ(rows[2].lesson, "gone");
}

TEST(ProgressPresenter, AWeekIsNamedByTheDaysItRuns)
{
    // Weeks run Monday to Sunday: on Sunday 13 December the bar of 7 December holds today.
    const std::pair<const char*, const char*> cases[] = {
        {"2026-12-07", "7-13 Dec"},
        {"2026-12-28", "28 Dec-3 Jan"},
        {"2027-02-22", "22-28 Feb"},
        {"2028-02-28", "28 Feb-5 Mar"}, // a leap year: 29 February falls inside
        {"2026-03-30", "30 Mar-5 Apr"},
        {"not a day", "not a day"},
    };
    // Expected shapes: one month name when the week stays in its month, both days with their
    // months when it crosses into the next, even across a year; a string that is no date comes
    // back unchanged.
    for (const auto& [monday, label] : cases)
        EXPECT_EQ(ProgressPresenter::weekLabel(monday), label) << monday;
}

TEST(ProgressPresenter, ItemsWhoseCueIsAFileAreNamedByTheirAnswer)
{
    // A "p:" or "f:" prefix, in any case and with surrounding spaces, or a picture or sound
    // extension marks a file cue, shown as its kind plus the answer, since the file name itself
    // can say nothing, as with l1s1.txt for kettle.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"p:apple.bmp", "apple", "(picture) apple"},
        {"P: Apple.BMP ", "apple", "(picture) apple"},
        {"f:l1s1.txt", "kettle", "(text) kettle"},
        {"bell.wav", "bell", "(sound) bell"},
        {"dog.jpg", "dog", "(picture) dog"},
        // Questions stay as they are, even one that mentions a file.
        {"The dog runs.", "runs", "The dog runs."},
        {"Open notes.txt with what?", "editor", "Open notes.txt with what?"},
        {"cup", "cup", "cup"},
    };
    for (const auto& [cue, answer, shown] : cases)
        EXPECT_EQ(ProgressPresenter::itemCue(cue, answer), shown) << cue;

    FakeHistory history;
    history.add(1, 5, "pics", "2026-01-05", 50, 1, 5);
    history.items = {{"1", {5, "pics", "p:apple.bmp", "apple", 3, 2, 1, "2026-01-05 10:02:13", ""}}};
    ProgressPresenter p(history, "1", "Ann");
    const auto rows = p.troubleRows(p.filter(0, ""));
    ASSERT_EQ(rows.size(), 1u);
    // The replacement reaches the table rows too, while the answer column keeps the raw answer.
    EXPECT_EQ(rows[0].cue, "(picture) apple");
    EXPECT_EQ(rows[0].answer, "apple");
}

TEST(ProgressPresenter, EachLessonPointSaysWhenWhichLessonAndItsScore)
{
    FakeHistory history;
    // Two lessons on one day: only their tips tell them apart.
    history.add(1, 1, "words1", "2026-12-13", 40, 2.4, 5, false, "09:15:00");
    history.add(1, 1, "words2", "2026-12-13", 90, 0.2, 5, false, "16:40:00");
    ProgressPresenter p(history, "1", "Ann");
    // Both lessons fall on one day, so only the minute-level time in each tip tells them apart;
    // points are oldest first, so index 0 is the 09:15 lesson in both series.
    const ProgressCharts c = p.charts(p.filter(0, ""), "2026-12-13");
    ASSERT_EQ(c.firstTry.size(), 2u);
    EXPECT_EQ(ProgressPresenter::pointTip(c.firstTry[0], ChartKind::FirstTry),
              "2026-12-13 09:15\nTitle of words1\n40% correct on the first try");
    EXPECT_EQ(ProgressPresenter::pointTip(c.firstTry[1], ChartKind::FirstTry),
              "2026-12-13 16:40\nTitle of words2\n90% correct on the first try");
    EXPECT_EQ(ProgressPresenter::pointTip(c.cueLevel[0], ChartKind::CueLevel),
              "2026-12-13 09:15\nTitle of words1\nAverage cue needed: 2.4 (about: written hint)");
}

TEST(ProgressPresenter, TheGoalIsKeptWithinAWeek)
{
    FakeHistory history;
    ProgressPresenter p(history, "3", "Ann");
    struct Case {
        int asked, stored;
    };
    // Each case asks for a goal and expects what is stored and read back: 60 stays, a negative
    // becomes 0, and 20000 is cut to kMaxGoalMinutes; setWeeklyGoal reports success even when it
    // had to change the value.
    for (const Case c : {Case{60, 60}, Case{0, 0}, Case{-5, 0}, Case{20000, ProgressPresenter::kMaxGoalMinutes}}) {
        EXPECT_TRUE(p.setWeeklyGoal(c.asked));
        ASSERT_FALSE(history.goalsSet.empty());
        EXPECT_EQ(history.goalsSet.back(), std::make_pair(std::string("3"), c.stored)) << c.asked;
        EXPECT_EQ(p.weeklyGoal(), c.stored);
    }
}

TEST(ProgressPresenter, AFailedExportAlwaysSaysWhy)
{
    FakeHistory history;
    ProgressPresenter p(history, "1", "Ann");
    history.exportError = "the disk is full";
    // The error starts non-empty so the test shows it is replaced by the fake's reason, not
    // appended to.
    std::string error = "left over";
    EXPECT_FALSE(p.exportCsv(p.filter(0, ""), "/tmp/x.csv", error));
    EXPECT_EQ(error, "the disk is full");
    // The failure text must name the path, the reason and what to do next.
    const std::string text = ProgressPresenter::csvFailureText("/media/stick/ann.csv", error);
    EXPECT_NE(text.find("/media/stick/ann.csv"), std::string::npos);
    EXPECT_NE(text.find("the disk is full"), std::string::npos);
    EXPECT_NE(text.find("Choose another folder"), std::string::npos);
}

TEST(ProgressPresenter, TheEmptyHistorySaysHowToGetSome)
{
    FakeHistory history;
    // Only client 2 has a lesson, so a presenter for client 1 has no history even though the file
    // has some.
    history.add(2, 1, "a", "2026-01-05", 50, 1, 5);
    ProgressPresenter empty(history, "1", "Ann Lee");
    EXPECT_FALSE(empty.hasHistory());
    EXPECT_EQ(empty.title(), "Progress over time: Ann Lee");
    EXPECT_NE(empty.emptyText().find("nothing to show for Ann Lee"), std::string::npos);
    EXPECT_NE(empty.emptyText().find("START LESSON"), std::string::npos);
    EXPECT_TRUE(ProgressPresenter(history, "2", "Bob").hasHistory());

    // Only lessons brought in from the text record: no lesson to filter by, but history.
    history.add(3, 1, "a", "2025-12-01", 55, 0, 0, true);
    ProgressPresenter earlier(history, "3", "Cy");
    EXPECT_EQ(earlier.moduleChoices().size(), 1u);
    EXPECT_EQ(earlier.charts(earlier.filter(0, ""), "2026-01-08").sessionCount(), 1);
    EXPECT_TRUE(earlier.hasHistory());
}

} // namespace
} // namespace tutor
