/*
 * Turns exercise outcomes into grades and grades into spacing schedules. gradeOf classifies a
 * trial, and dayNumber and isoDate convert between history dates and day counts. fold advances one
 * item's ItemSchedule by one graded trial, and scheduleOf replays a whole history through fold in
 * day order. isDue and reviewOrder choose and interleave what a review plays, while
 * WithinLessonPlanner decides where a cued or missed item comes back inside the running lesson.
 * The ladder, streak and stubborn thresholds come from the header's constants.
 */
#include "review/ReviewRule.h"

#include <algorithm>
#include <cstdio>

namespace tutor::review {

std::optional<Grade> gradeOf(const TrialOutcome& t)
{
    if (!t.done)
        return std::nullopt;
    if (t.firstTryCorrect)
        return Grade::Independent;
    // Any other finished trial that ended right without a reveal, a skip or cue level 5 is Cued;
    // for example, wrong first and then right at cue level 0 is Cued.
    if (t.revealed || t.skipped || t.cueLevel >= 5 || !t.answeredRight)
        return Grade::Missed;
    return Grade::Cued;
}

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int daysFromCivil(int y, int m, int d)
{
    // Moves the start of the year to March so the leap day falls at its end. The 400-year eras
    // make negative years divide the same way positive ones do.
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Reads count decimal digits from position from into value, failing on any non-digit. dayNumber
// checks the length first, so the indices stay in range.
bool digits(std::string_view s, std::size_t from, std::size_t count, int& value)
{
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap rule: a year divisible by 100 is leap only when it is also divisible by 400.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// Returns the first rung above step: from 0 it gives 1, from 4 it gives 7, and at 30 or above it
// stays at 30.
int nextStep(int step)
{
    for (int rung : kIntervalLadder)
        if (rung > step)
            return rung;
    return kIntervalLadder[std::size(kIntervalLadder) - 1];
}

} // namespace

std::optional<int> dayNumber(std::string_view s)
{
    int y = 0, m = 0, d = 0;
    // Takes exactly 10 characters, or more only when the 11th is a space or 'T'; whatever follows
    // is not checked.
    if (s.size() < 10 || s[4] != '-' || s[7] != '-' || (s.size() > 10 && s[10] != ' ' && s[10] != 'T')
        || !digits(s, 0, 4, y) || !digits(s, 5, 2, m) || !digits(s, 8, 2, d))
        return std::nullopt;
    // After the digits parse, impossible dates such as month 13 or the 30th of February are
    // refused.
    if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
        return std::nullopt;
    return daysFromCivil(y, m, d);
}

std::string isoDate(int day)
{
    // H. Hinnant's civil_from_days.
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    const int y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[32];
    // Years are padded to four digits, and snprintf bounds the write to the 32-byte buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

ItemKey itemKeyOf(int module, const std::string& lessonFile, const std::string& cue, const std::string& answer)
{
    // Story items are keyed without their answer, so all questions of one story fold into one
    // schedule.
    return {module, lessonFile, cue, module == kStoryModule ? std::string() : answer};
}

std::optional<ItemSchedule> fold(const ItemSchedule& schedule, int day, Grade grade)
{
    // A trial dated before the last day is refused, and the caller must refold the whole history
    // with scheduleOf.
    if (schedule.lastDay != kNoDay && day < schedule.lastDay)
        return std::nullopt;
    ItemSchedule s = schedule;
    // A second trial on the same day recomputes from the base values. So Independent and then
    // Missed on one day gives a missed day with interval 1, not a climb followed by a drop.
    if (s.lastDay == day) {
        // The same day again: its worst grade counts, from the state before the day.
        grade = std::min(grade, s.lastGrade);
    } else {
        // On a new day the current state becomes the base that any later trial of this day folds
        // from.
        s.baseStepDays = s.stepDays;
        s.baseStreak = s.streak;
        s.baseMissedDays = s.missedDays;
    }
    ++s.trials;
    s.lastDay = day;
    s.lastGrade = grade;
    s.missedDays = s.baseMissedDays;
    switch (grade) {
    case Grade::Independent:
        // Worked example: independent on days 10, 11 and 13 gives steps 1, 2 and 4, due days 11,
        // 13 and 17, and a streak of 3, which makes the item learned.
        s.stepDays = nextStep(s.baseStepDays);
        s.streak = s.baseStreak + 1;
        s.dueDay = day + s.stepDays;
        break;
    case Grade::Cued:
        // Cued keeps the step already climbed but resets the streak, and the item is due tomorrow.
        s.stepDays = std::max(s.baseStepDays, kIntervalLadder[0]);
        s.streak = 0;
        s.dueDay = day + 1;
        break;
    case Grade::Missed:
        s.stepDays = kIntervalLadder[0];
        s.streak = 0;
        s.missedDays = s.baseMissedDays + 1;
        s.dueDay = day + 1;
        break;
    }
    // Learned and stubborn are recomputed on every fold, so a later cued or missed day clears
    // learned.
    s.learned = s.streak >= kLearnedStreak;
    s.stubborn = s.missedDays >= kStubbornMissedDays;
    return s;
}

ItemSchedule scheduleOf(std::vector<GradedTrial> trials)
{
    // The stable sort keeps same-day trials in their given order. Since each of them folds from
    // the base with the worse grade, only the day's worst grade matters, and after sorting no fold
    // can be refused.
    std::stable_sort(trials.begin(), trials.end(), [](const GradedTrial& a, const GradedTrial& b) { return a.day < b.day; });
    ItemSchedule s;
    for (const GradedTrial& t : trials)
        s = *fold(s, t.day, t.grade); // in day order a fold always applies
    return s;
}

bool isDue(const ItemSchedule& schedule, bool probe, int today)
{
    // A dueDay equal to today counts as due.
    return !probe && schedule.trials > 0 && !schedule.learned && schedule.dueDay != kNoDay && schedule.dueDay <= today;
}

std::vector<DueCandidate> reviewOrder(std::vector<DueCandidate> due, std::size_t limit)
{
    // Sorts by due day, then lesson file, then the day last practised, then the whole key, so each
    // lesson's items sit together within a day.
    std::sort(due.begin(), due.end(), [](const DueCandidate& a, const DueCandidate& b) {
        if (a.dueDay != b.dueDay)
            return a.dueDay < b.dueDay;
        if (a.key.lessonFile != b.key.lessonFile)
            return a.key.lessonFile < b.key.lessonFile;
        if (a.lastDay != b.lastDay)
            return a.lastDay < b.lastDay;
        return a.key < b.key;
    });
    std::vector<DueCandidate> ordered;
    ordered.reserve(std::min(limit, due.size()));
    // Within each due day, the lessons take turns: the n-th item of every lesson before any
    // lesson's (n+1)-th.
    for (std::size_t from = 0; from < due.size() && ordered.size() < limit;) {
        std::size_t to = from;
        while (to < due.size() && due[to].dueDay == due[from].dueDay)
            ++to;
        std::vector<std::pair<std::size_t, std::size_t>> lessons; // [begin, end) of each lesson's items
        for (std::size_t i = from; i < to;) {
            std::size_t j = i;
            while (j < to && due[j].key.lessonFile == due[i].key.lessonFile)
                ++j;
            lessons.emplace_back(i, j);
            i = j;
        }
        // Lessons take turns: a day with lessons A (a1, a2, a3) and B (b1) gives a1, b1, a2, a3.
        // It stops in the middle of a day once limit items are taken.
        for (bool took = true; took && ordered.size() < limit;) {
            took = false;
            for (auto& [next, end] : lessons) {
                if (next < end && ordered.size() < limit) {
                    ordered.push_back(std::move(due[next++]));
                    took = true;
                }
            }
        }
        from = to;
    }
    return ordered;
}

WithinLessonPlanner::WithinLessonPlanner(RandomDraw draw)
    : m_draw(std::move(draw))
{
}

std::optional<int> WithinLessonPlanner::graded(const std::string& item, Grade grade, int exercisesLeft)
{
    // An item not seen before starts from default Repeats through the map's operator[].
    Repeats& r = m_items[item];
    if (grade == Grade::Independent) {
        // An independent answer to an item not missed or cued in this lesson needs no comeback.
        if (!r.needsPractice)
            return std::nullopt;
        // The second independent answer since the last miss releases the item; the first one still
        // schedules a comeback.
        if (++r.rightSinceMiss >= kRightToLeave) {
            r.needsPractice = false;
            return std::nullopt;
        }
    } else {
        r.needsPractice = true;
        r.rightSinceMiss = 0;
    }
    // At least kFewestBetween others before it and at least one after it.
    const int most = std::min(kMostBetween, exercisesLeft - 1);
    if (r.comebacks >= kMostComebacks || most < kFewestBetween)
        return std::nullopt;
    ++r.comebacks;
    return std::clamp(m_draw(kFewestBetween, most), kFewestBetween, most);
}

} // namespace tutor::review
