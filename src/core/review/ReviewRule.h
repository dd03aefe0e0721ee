#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/RandomNumbers.h"

namespace tutor::review {

// How one trial of an item went. Worse grades compare lower.
enum class Grade {
    Missed = 0,      // the answer was revealed (cue level 5), the exercise skipped, or never answered right
    Cued = 1,        // right after a cue (cue level 1-4) or after a wrong answer
    Independent = 2, // right at the first try with no cue before it
};

// What the history keeps of one exercise, as far as grading goes.
struct TrialOutcome {
    bool done = false;            // answered, revealed or skipped (not just on screen when the lesson closed)
    bool firstTryCorrect = false; // the first answer was right and no cue came before it
    bool answeredRight = false;   // some answer was right
    bool revealed = false;
    bool skipped = false;
    int cueLevel = 0; // the strongest cue needed, 0-5
};

// The grade of a finished trial; none for an exercise that was never finished. A cue asked for
// after the right answer (hearing the answer once more) does not spoil a first-try answer.
std::optional<Grade> gradeOf(const TrialOutcome& trial);

// Whole days since 1970-01-01 of a local date or time as the history writes it ("YYYY-MM-DD"
// or "YYYY-MM-DD HH:MM:SS"); none for text that is not such a date.
std::optional<int> dayNumber(std::string_view isoDateOrTime);
// The ISO date ("YYYY-MM-DD") of a day number.
std::string isoDate(int day);

// The module whose lessons are reviewed by story rather than by question.
inline constexpr int kStoryModule = 3;

// What is scheduled: a question of a lesson (its cue and answer), or for the story module a
// whole story (the story text is the exercise's cue; its questions come back together).
struct ItemKey {
    int module = 0;
    std::string lessonFile;
    std::string cue;
    std::string answer; // empty for a story

    auto operator<=>(const ItemKey&) const = default;
};
ItemKey itemKeyOf(int module, const std::string& lessonFile, const std::string& cue, const std::string& answer);

// The interval ladder: after each independent day the interval climbs one step.
inline constexpr int kIntervalLadder[] = {1, 2, 4, 7, 14, 30};
// Independent days in a row that make an item learned.
inline constexpr int kLearnedStreak = 3;
// Days with a miss that make an item stubborn (shown to the therapist, never dropped).
inline constexpr int kStubbornMissedDays = 4;
inline constexpr int kNoDay = -1;

// The across-days schedule of one item, folded from its trials day by day.
//
// Several trials of one item on one day count as one: the day's worst grade. A day that held a
// miss is a missed day even if the item was then answered right in the same lesson, and a
// first-try answer after a cue on the same day does not make the day independent. So the
// schedule keeps, besides its state, the state before its last day (base*): a later trial of
// the same day folds the day again from there with the worse grade.
//
// - independent: the interval climbs the ladder (a first independent day gives 1 day), due
//   after the interval; the run of independent days grows;
// - cued: the interval keeps its step (at least 1 day) but the item is due the next day;
//   the run of independent days starts again;
// - missed: the interval goes back to 1 day, due the next day; one more missed day.
// Learned: the last kLearnedStreak graded days were independent (so on as many different days);
// a learned item is not due. A later cued or missed day takes it back into practice.
struct ItemSchedule {
    int trials = 0;          // graded trials folded in
    int lastDay = kNoDay;    // the last day with a graded trial
    Grade lastGrade = Grade::Missed; // that day's worst grade
    int stepDays = 0;        // the interval on the ladder, 0 before the first graded day
    int dueDay = kNoDay;     // the day it is due
    int streak = 0;          // independent days in a row, the last day included
    bool learned = false;
    int missedDays = 0;
    bool stubborn = false;
    // The state before lastDay.
    int baseStepDays = 0;
    int baseStreak = 0;
    int baseMissedDays = 0;

    bool operator==(const ItemSchedule&) const = default;
};

// The schedule after one more trial on `day`. None when the trial is from a day before the
// schedule's last day (the clock was put back): the schedule is then folded again from all the
// item's trials in day order.
std::optional<ItemSchedule> fold(const ItemSchedule& schedule, int day, Grade grade);

// One graded trial of an item, for folding a whole history.
struct GradedTrial {
    int day = kNoDay;
    Grade grade = Grade::Missed;
};
// The schedule from all of an item's trials, in any order (they are taken by day).
ItemSchedule scheduleOf(std::vector<GradedTrial> trials);

// Whether the item is due on `today`: graded at least once, not learned, not a probe, and its
// day has come. Items never practised are not due; probes (held back to measure
// generalisation) are never scheduled.
bool isDue(const ItemSchedule& schedule, bool probe, int today);

// A due item as the review orders it.
struct DueCandidate {
    ItemKey key;
    int dueDay = kNoDay;
    int lastDay = kNoDay;
};
// The review: the most overdue first; among items due the same day the lessons of the module
// take turns (lessons by name, each lesson's items by the day last practised, then cue), so a
// review mixes lessons rather than playing one after another; at most `limit` items.
inline constexpr std::size_t kReviewLimit = 20;
std::vector<DueCandidate> reviewOrder(std::vector<DueCandidate> due, std::size_t limit = kReviewLimit);

// Spacing within one lesson. A cued or missed item comes back after 3 to 7 other exercises
// (never at once, never as the last exercise), at most twice per lesson; it leaves the
// lesson's repeats after two independent answers since its last cued or missed one. The
// lesson engine calls `graded` after each graded exercise and inserts the item again where it
// says. Deterministic given the draws.
class WithinLessonPlanner {
public:
    static constexpr int kFewestBetween = 3;
    static constexpr int kMostBetween = 7;
    static constexpr int kMostComebacks = 2;
    static constexpr int kRightToLeave = 2;

    explicit WithinLessonPlanner(RandomDraw draw);

    // `item` (its key as a text, e.g. the story for the story module) was just graded, and
    // `exercisesLeft` exercises remain in the lesson's order after it. Returns how many of them
    // to play before the item comes again (insert it before remaining[n]); none: it does not
    // come back in this lesson.
    std::optional<int> graded(const std::string& item, Grade grade, int exercisesLeft);

private:
    struct Repeats {
        bool needsPractice = false;
        int comebacks = 0;
        int rightSinceMiss = 0;
    };
    RandomDraw m_draw;
    std::map<std::string, Repeats> m_items;
};

} // namespace tutor::review
