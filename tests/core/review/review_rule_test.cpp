// The spaced review's rule: how a trial is graded, how the days of an item's trials set its
// interval and due day, when it is learned or stubborn, the order of a review, and the spacing
// of an item that comes back within a lesson.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>

#include "review/ReviewRule.h"

using namespace tutor;
using namespace tutor::review;

namespace {

// One-letter names keep each row of the case tables below on one line.
constexpr Grade I = Grade::Independent;
constexpr Grade C = Grade::Cued;
constexpr Grade M = Grade::Missed;

// This is the day number of a fixed date; the schedule cases give their days as offsets from it,
// and the optional is taken as present.
const int kDay0 = *dayNumber("2026-03-02");

} // namespace

TEST(ReviewGrade, a_trial_is_independent_cued_or_missed)
{
    struct Case {
        const char* what;
        TrialOutcome trial;
        std::optional<Grade> grade;
    };
    // done, first try correct, answered right, revealed, skipped, cue level
    const Case cases[] = {
        {"right at the first try", {true, true, true, false, false, 0}, I},
        {"right at the first try, then heard the answer", {true, true, true, false, false, 4}, I},
        {"right after a wrong answer", {true, false, true, false, false, 0}, C},
        {"right after hearing the cue again", {true, false, true, false, false, 1}, C},
        {"right after a written hint", {true, false, true, false, false, 2}, C},
        {"right after Say Answer", {true, false, true, false, false, 4}, C},
        {"answer revealed", {true, false, false, true, false, 5}, M},
        {"cue level 5 without the reveal flag", {true, false, true, false, false, 5}, M},
        {"skipped", {true, false, false, false, true, 0}, M},
        {"answered wrong and the lesson closed", {true, false, false, false, false, 0}, M},
        {"on screen when the lesson closed", {false, false, false, false, false, 0}, std::nullopt},
    };
    // A first-try success is graded independent whatever help came after, such as cue level 4. Any
    // later success is cued. A reveal, cue level 5, a skip or a wrong last answer is missed. An
    // item not done gets no grade at all.
    for (const Case& c : cases)
        EXPECT_EQ(gradeOf(c.trial), c.grade) << c.what;
}

TEST(ReviewDates, iso_dates_and_day_numbers_go_both_ways)
{
    // Day 0 is 1970-01-01. A time after the date is dropped, so the next line is still day 1.
    EXPECT_EQ(dayNumber("1970-01-01"), 0);
    EXPECT_EQ(dayNumber("1970-01-02 23:59:59"), 1);
    // 2024 has a 29 February, so 28 February to 1 March is two days there but one day in 2026.
    EXPECT_EQ(*dayNumber("2024-03-01") - *dayNumber("2024-02-28"), 2); // a leap year
    EXPECT_EQ(*dayNumber("2026-03-01") - *dayNumber("2026-02-28"), 1);
    EXPECT_EQ(*dayNumber("2027-01-01") - *dayNumber("2026-12-31"), 1);
    for (const char* date : {"2024-02-29", "2026-12-31", "2000-01-01", "1999-12-31", "2026-03-02"})
        EXPECT_EQ(isoDate(*dayNumber(date)), date);
    // These are rejected: an empty string, an unpadded month and day, 30 February, month 13, 29
    // February in the non-leap 2025, a date without dashes, a trailing letter, and non-digits.
    for (const char* bad : {"", "2026-3-2", "2026-02-30", "2026-13-01", "2025-02-29", "20260302", "2026-03-02x", "abcd-ef-gh"})
        EXPECT_FALSE(dayNumber(bad).has_value()) << bad;
}

// Each case: the item's trials (days after the first, grade), and the schedule they leave.
TEST(ReviewSchedule, the_days_of_an_items_trials_set_its_interval_due_day_streak_and_flags)
{
    // stepDays is the interval reached. dueAfterLast is the due day minus the last trial day,
    // which differs from stepDays after a cued or missed day.
    struct Expected {
        int stepDays;
        int dueAfterLast; // due day minus the last day
        int streak;
        bool learned;
        int missedDays;
        bool stubborn;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<int, Grade>> trials;
        Expected expected;
    };
    // In the ladder case each trial falls on the previous due day, giving intervals of 1, 2, 4, 7,
    // 14, 30 and then 30 again. A cued day keeps the interval (2), clears the streak and makes the
    // item due the next day; the next independent day climbs from 2 to 4. A miss resets the
    // interval to 1 and clears learned.
    const Case cases[] = {
        {"first independent day", {{0, I}}, {1, 1, 1, false, 0, false}},
        {"second independent day", {{0, I}, {1, I}}, {2, 2, 2, false, 0, false}},
        {"third independent day: learned", {{0, I}, {1, I}, {3, I}}, {4, 4, 3, true, 0, false}},
        {"the ladder tops at 30 days",
         {{0, I}, {1, I}, {3, I}, {7, I}, {14, I}, {28, I}, {58, I}, {88, I}}, {30, 30, 8, true, 0, false}},
        {"first day cued: due the next day", {{0, C}}, {1, 1, 0, false, 0, false}},
        {"first day missed: due the next day", {{0, M}}, {1, 1, 0, false, 1, false}},
        {"cued keeps the interval, due the next day", {{0, I}, {1, I}, {3, C}}, {2, 1, 0, false, 0, false}},
        {"after a cued day the interval climbs on from where it was", {{0, I}, {1, I}, {3, C}, {4, I}}, {4, 4, 1, false, 0, false}},
        {"a miss starts the interval again, and a learned item is in practice again",
         {{0, I}, {1, I}, {3, I}, {7, M}}, {1, 1, 0, false, 1, false}},
        {"after a miss it climbs from 1 day", {{0, I}, {1, I}, {3, I}, {7, M}, {8, I}}, {2, 2, 1, false, 1, false}},
        {"three independent answers on one day are one day", {{0, I}, {0, I}, {0, I}}, {1, 1, 1, false, 0, false}},
        {"a miss and then a right answer the same day: a missed day", {{0, M}, {0, I}}, {1, 1, 0, false, 1, false}},
        {"right, then cued the same day: a cued day", {{0, I}, {1, I}, {1, C}}, {1, 1, 0, false, 0, false}},
        {"a day's worst grade undoes that day's climb", {{0, I}, {1, I}, {1, I}, {1, M}}, {1, 1, 0, false, 1, false}},
        {"missed on three days: not yet stubborn", {{0, M}, {1, M}, {2, M}}, {1, 1, 0, false, 3, false}},
        {"missed on four different days: stubborn", {{0, M}, {1, M}, {5, M}, {9, M}}, {1, 1, 0, false, 4, true}},
        {"missed four times on one day is one missed day", {{0, M}, {0, M}, {0, M}, {0, M}}, {1, 1, 0, false, 1, false}},
        {"stubborn stays when the item is later learned",
         {{0, M}, {1, M}, {2, M}, {3, M}, {4, I}, {5, I}, {7, I}}, {7, 7, 3, true, 4, true}},
        {"independent days with a cued day between are not in a row", {{0, I}, {1, I}, {2, C}, {3, I}}, {4, 4, 1, false, 0, false}},
    };
    // Trials are folded one at a time in the given order. The trials field counts every trial,
    // while streak and missedDays count days, so three answers on one day make one step. Four
    // distinct missed days make an item stubborn, and that flag outlives learning.
    for (const Case& c : cases) {
        ItemSchedule s;
        for (const auto& [day, grade] : c.trials) {
            const auto next = fold(s, kDay0 + day, grade);
            // fold refuses a trial only when it is dated before the last day. These trials are in
            // order, so every step must succeed.
            ASSERT_TRUE(next.has_value()) << c.what;
            s = *next;
        }
        const Expected& e = c.expected;
        EXPECT_EQ(s.stepDays, e.stepDays) << c.what;
        EXPECT_EQ(s.dueDay - s.lastDay, e.dueAfterLast) << c.what;
        EXPECT_EQ(s.lastDay, kDay0 + c.trials.back().first) << c.what;
        EXPECT_EQ(s.streak, e.streak) << c.what;
        EXPECT_EQ(s.learned, e.learned) << c.what;
        EXPECT_EQ(s.missedDays, e.missedDays) << c.what;
        EXPECT_EQ(s.stubborn, e.stubborn) << c.what;
        EXPECT_EQ(s.trials, static_cast<int>(c.trials.size())) << c.what;
        // The whole history at once, in any order, gives the same schedule.
        std::vector<GradedTrial> all;
        for (const auto& [day, grade] : c.trials)
            all.push_back({kDay0 + day, grade});
        // The list is reversed and then stably sorted newest day first. The days therefore run
        // backwards and, within a day, the trials run last to first, so the whole-history result
        // must not depend on input order.
        std::reverse(all.begin(), all.end());
        std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.day > b.day; });
        EXPECT_EQ(scheduleOf(all), s) << c.what;
    }
}

TEST(ReviewSchedule, a_trial_older_than_the_last_day_asks_for_the_whole_fold)
{
    ItemSchedule s = *fold({}, kDay0 + 5, I);
    // A trial on a day before the last day yields no schedule, while one on the same day still
    // folds.
    EXPECT_FALSE(fold(s, kDay0 + 4, M).has_value());
    EXPECT_TRUE(fold(s, kDay0 + 5, M).has_value());
    // In day order the older miss counts before the later independent day.
    const ItemSchedule whole = scheduleOf({{kDay0 + 5, I}, {kDay0 + 4, M}});
    EXPECT_EQ(whole.missedDays, 1);
    EXPECT_EQ(whole.streak, 1);
    EXPECT_EQ(whole.stepDays, 2);
    EXPECT_EQ(whole.dueDay, kDay0 + 7);
}

TEST(ReviewSchedule, only_practised_items_that_are_not_learned_or_probes_come_due_on_their_day)
{
    const ItemSchedule never;
    const ItemSchedule cued = *fold({}, kDay0, C);
    const ItemSchedule learned = scheduleOf({{kDay0, I}, {kDay0 + 1, I}, {kDay0 + 3, I}});
    ASSERT_TRUE(learned.learned);
    struct Case {
        const char* what;
        const ItemSchedule& s;
        bool probe;
        int today;
        bool due;
    };
    // Being cued on day 0 makes the due day 1. The item is not due on day 0 but is due from day 1
    // on, however late. A probe or a learned item is never due.
    const Case cases[] = {
        {"never practised", never, false, kDay0 + 100, false},
        {"the day it was cued", cued, false, kDay0, false},
        {"the next day", cued, false, kDay0 + 1, true},
        {"long overdue", cued, false, kDay0 + 40, true},
        {"a probe", cued, true, kDay0 + 1, false},
        {"learned", learned, false, kDay0 + 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isDue(c.s, c.probe, c.today), c.due) << c.what;
}

TEST(ReviewOrder, the_most_overdue_come_first_and_lessons_take_turns_within_a_due_day)
{
    // A DueCandidate holds the key, the due day and the last day practised, with both days given
    // as offsets from kDay0.
    auto item = [](const char* lesson, const char* cue, int due, int last = 0) {
        return DueCandidate{itemKeyOf(1, lesson, cue, cue), kDay0 + due, kDay0 + last};
    };
    const auto ordered = reviewOrder({item("fruit", "pear", 2), item("fruit", "fig", 2), item("fruit", "plum", 2),
                                      item("tools", "saw", 2), item("tools", "axe", 2, -1), item("birds", "owl", 0),
                                      item("fruit", "lime", 1)});
    // Owl (due 0) and lime (due 1) lead. On day 2, fruit's fig, pear and plum were all last
    // practised on day 0 and so go by cue, while tools has axe (last day -1) before saw. The
    // lessons then alternate starting with fruit: fig, axe, pear, saw, plum.
    std::vector<std::string> cues;
    for (const auto& c : ordered)
        cues.push_back(c.key.cue);
    // owl (due day 0), lime (day 1), then day 2: fruit and tools by turns, each lesson's items by
    // the day last practised, then by cue.
    EXPECT_EQ(cues, (std::vector<std::string>{"owl", "lime", "fig", "axe", "pear", "saw", "plum"}));
}

TEST(ReviewOrder, a_review_holds_at_most_twenty_items_the_most_overdue_ones)
{
    std::vector<DueCandidate> due;
    // Odd i is fruit and even i is tools. Items with i below 25 are due on day 5 and items 25 to
    // 29 on day 1, so five items are due earliest.
    for (int i = 0; i < 30; ++i)
        due.push_back({itemKeyOf(1, i % 2 ? "fruit" : "tools", "w" + std::to_string(i), "a"), kDay0 + (i < 25 ? 5 : 1), kDay0});
    const auto ordered = reviewOrder(due);
    ASSERT_EQ(ordered.size(), kReviewLimit);
    // The five day-1 items fill places 0 to 4. Alternation is checked from place 6, because place
    // 5, the first day-5 item, follows a day-1 item whose lesson may match.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(ordered[i].dueDay, kDay0 + 1) << i;
    // Within day 5 the two lessons alternate.
    for (std::size_t i = 6; i < ordered.size(); ++i)
        EXPECT_NE(ordered[i].key.lessonFile, ordered[i - 1].key.lessonFile) << i;
    // A second argument lowers the limit.
    EXPECT_EQ(reviewOrder(due, 3).size(), 3u);
}

TEST(ReviewItemKey, a_story_is_one_item_whatever_its_questions)
{
    // In module 3 the answer is left out of the key, so a story's questions share one key. In
    // module 1 the answer tells items apart.
    EXPECT_EQ(itemKeyOf(3, "tales", "Once upon a time", "A fox"), itemKeyOf(3, "tales", "Once upon a time", "A hen"));
    EXPECT_EQ(itemKeyOf(3, "tales", "Once upon a time", "A fox").answer, "");
    EXPECT_NE(itemKeyOf(1, "fruit", "pear", "pear"), itemKeyOf(1, "fruit", "pear", "pare"));
}

// --- Within a lesson ------------------------------------------------------------------------------

namespace {

// A planner whose draws are scripted; each draw's bounds are kept.
struct ScriptedPlanner {
    std::deque<int> draws;
    std::vector<std::pair<int, int>> asked;
    // The lambda captures this, so the draws are recorded on this object, and the object must stay
    // where it is while its planner draws.
    WithinLessonPlanner planner{[this](int low, int high) {
        asked.emplace_back(low, high);
        // With no scripted draw left the low bound is returned, so an unscripted planner always
        // takes the earliest comeback.
        const int d = draws.empty() ? low : draws.front();
        if (!draws.empty())
            draws.pop_front();
        return d;
    }};
};

} // namespace

TEST(WithinLesson, a_cued_or_missed_item_comes_back_after_three_to_seven_others_never_last)
{
    struct Case {
        const char* what;
        Grade grade;
        int left;
        std::optional<std::pair<int, int>> bounds; // what the draw is asked for; none: no comeback
    };
    // The bounds run from 3 to the smaller of 7 and left - 1, so a comeback is never last. For
    // example, 8 left gives 3..7, 5 gives 3..4 and 4 gives 3..3. With 3 left the range would be
    // 3..2, so there is no comeback. An independent grade asks for no draw.
    const Case cases[] = {
        {"independent, never cued", I, 20, std::nullopt},
        {"cued, many left", C, 20, std::pair{3, 7}},
        {"missed, many left", M, 20, std::pair{3, 7}},
        {"eight left: up to seven others and one after", M, 8, std::pair{3, 7}},
        {"five left: up to four others", C, 5, std::pair{3, 4}},
        {"four left: exactly three others", C, 4, std::pair{3, 3}},
        {"three left: no room between and after", M, 3, std::nullopt},
        {"none left", M, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        ScriptedPlanner p;
        const auto at = p.planner.graded("pear", c.grade, c.left);
        if (!c.bounds) {
            EXPECT_FALSE(at.has_value()) << c.what;
            EXPECT_TRUE(p.asked.empty()) << c.what;
        } else {
            ASSERT_EQ(p.asked.size(), 1u) << c.what;
            EXPECT_EQ(p.asked[0], *c.bounds) << c.what;
            EXPECT_EQ(at, c.bounds->first) << c.what;
        }
    }
    // A draw outside the bounds is kept inside them.
    ScriptedPlanner p;
    p.draws = {99};
    // The scripted 99 is clamped to the upper bound 7.
    EXPECT_EQ(p.planner.graded("pear", M, 20), 7);
}

TEST(WithinLesson, an_item_comes_back_at_most_twice_and_leaves_after_two_independent_answers)
{
    struct Case {
        const char* what;
        std::vector<Grade> grades; // the item's first showing and each comeback
        std::vector<bool> comesBack;
    };
    const Case cases[] = {
        {"missed, then right twice: two comebacks, then it leaves", {M, I, I}, {true, true, false}},
        {"cued, cued, cued: no third comeback", {C, C, C}, {true, true, false}},
        {"missed, right, missed: the comebacks are spent", {M, I, M}, {true, true, false}},
        {"independent at once: no comeback", {I, I}, {false, false}},
        {"independent first, missed later in the lesson", {I, M, C, C}, {false, true, true, false}},
    };
    for (const Case& c : cases) {
        ScriptedPlanner p;
        for (std::size_t i = 0; i < c.grades.size(); ++i)
            EXPECT_EQ(p.planner.graded("pear", c.grades[i], 30).has_value(), static_cast<bool>(c.comesBack[i]))
                << c.what << ", showing " << i + 1;
    }
    // Items are counted apart.
    ScriptedPlanner p;
    EXPECT_TRUE(p.planner.graded("pear", M, 30).has_value());
    EXPECT_TRUE(p.planner.graded("pear", M, 30).has_value());
    EXPECT_FALSE(p.planner.graded("pear", M, 30).has_value());
    // Pear's two comebacks are spent, but fig is counted on its own and still gets its first.
    EXPECT_TRUE(p.planner.graded("fig", M, 30).has_value());
}

// A whole lesson played with the planner: each comeback has 3 to 7 others before it and is
// never last, no item comes back more than twice, and the same draws give the same lesson.
TEST(WithinLesson, a_lesson_played_with_random_draws_keeps_the_spacing_and_repeats)
{
    auto play = [](std::uint32_t seed) {
        RandomNumbers random;
        random.seed(seed);
        WithinLessonPlanner planner(drawsFrom(random));
        std::mt19937 grades(seed);
        std::deque<std::string> order;
        for (int i = 0; i < 25; ++i)
            order.push_back("w" + std::to_string(i));
        std::vector<std::string> played;
        std::map<std::string, int> shown;
        while (!order.empty()) {
            const std::string item = order.front();
            order.pop_front();
            played.push_back(item);
            // Grades come from a second engine on the same seed, so a seed fixes both the draws
            // and the grades.
            const Grade g = static_cast<Grade>(grades() % 3);
            if (const auto at = planner.graded(item, g, static_cast<int>(order.size()))) {
                EXPECT_GE(*at, 3);
                EXPECT_LE(*at, 7);
                EXPECT_LT(*at, static_cast<int>(order.size())) << "the comeback would be last";
                // Inserting at index at puts exactly that many others before the item. Keeping at
                // below order.size() leaves at least one item after it.
                order.insert(order.begin() + *at, item);
            }
            ++shown[item];
        }
        // Each item is shown at most three times: its first showing plus at most two comebacks.
        for (const auto& [item, times] : shown)
            EXPECT_LE(times, 3) << item;
        return played;
    };
    for (std::uint32_t seed : {1u, 2u, 3u, 42u}) {
        const auto played = play(seed);
        // More than 25 showings means at least one comeback happened with each seed.
        EXPECT_GT(played.size(), 25u) << "some item came back";
        EXPECT_EQ(play(seed), played);
        // Between two showings of an item at least three others.
        std::map<std::string, std::size_t> last;
        for (std::size_t i = 0; i < played.size(); ++i) {
            if (last.count(played[i])) {
                // A gap of at least four places leaves at least three other items between two
                // showings.
                EXPECT_GE(i - last[played[i]], 4u) << played[i];
            }
            last[played[i]] = i;
        }
    }
}
