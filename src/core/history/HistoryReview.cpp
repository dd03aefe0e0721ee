/*
 * Keeps the review_items schedule in step with the exercises and answers the store's review
 * questions. A finished exercise row becomes a TrialGrade (a day and a grade) through gradeOfRow
 * or trialGrade, review::fold adds it to an ItemSchedule, and upsert writes the whole schedule
 * back. noteTrial, run inside saveExercise's transaction, folds a single new trial when it can;
 * otherwise recomputeItem folds every kept trial of the item again in shown_at order, and
 * rebuildSchedules does the same for all items. The HistoryStore methods below only read
 * review_items, apart from rebuildReview and setProbe, and each opens the file through ready() on
 * first use and reports errors through fail().
 */
#include "history/HistoryReview.h"

#include <map>
#include <utility>

#include "history/HistoryStore.h"
#include "history/HistoryText.h"
#include "history/SqliteDb.h"

namespace tutor {

using review::Grade;
using review::ItemKey;
using review::ItemSchedule;

namespace history {

namespace {

// Standard SQL only (the schedule is meant to move to a server's database one day): no
// date functions (dates are worked out in C++ and kept as ISO text), and the one upsert is
// INSERT ... ON CONFLICT ... DO UPDATE, which SQLite and PostgreSQL both take.

// The columns of a trial, from exercises e of runs r; a finished exercise of a run whose results
// were kept.
constexpr const char* kTrialColumns =
    "SELECT r.client, r.module, COALESCE(e.item_lesson_file, r.lesson_file),"
    " COALESCE(e.item_lesson_title, r.lesson_title), e.cue, e.answer, e.shown_at,"
    " e.first_try_correct, CASE WHEN e.ms_to_correct IS NOT NULL THEN 1 ELSE 0 END, e.revealed, e.skipped,"
    " e.cue_level FROM exercises e JOIN runs r ON r.id = e.run"
    " WHERE r.results_not_saved = 0 AND (e.ms_to_first_answer IS NOT NULL OR e.revealed <> 0 OR e.skipped <> 0)";
// In time order: by day is what the schedule needs; the row order keeps the latest title last.
constexpr const char* kTrialOrder = " ORDER BY e.shown_at, e.id";

// The five columns of review_items' primary key, bound by bindKey in this order as ?1 to ?5.
constexpr const char* kKey = "client = ?1 AND module = ?2 AND lesson_file = ?3 AND cue = ?4 AND answer = ?5";

// Kept in the order upsert binds as ?7 to ?18 and noteTrial reads back as columns 0 to 11; the
// three lists must change together.
constexpr const char* kScheduleColumns =
    "trials, last_day, last_grade, step_days, due_on, streak, learned, missed_days, stubborn, base_step_days,"
    " base_streak, base_missed_days";

// Reads six columns from `from` on: shown_at, first_try_correct, the answered-right flag,
// revealed, skipped and cue_level. kTrialColumns rows pass 6, because shown_at is their seventh
// column; savedTrialGrade passes 0.
std::optional<TrialGrade> gradeOfRow(const Statement& s, int from)
{
    review::TrialOutcome t;
    t.done = true; // the query takes finished exercises only
    t.firstTryCorrect = s.integer(from + 1) != 0;
    t.answeredRight = s.integer(from + 2) != 0;
    t.revealed = s.integer(from + 3) != 0;
    t.skipped = s.integer(from + 4) != 0;
    t.cueLevel = static_cast<int>(s.integer(from + 5));
    // Gives no grade when gradeOf finds none or shown_at does not read as a day.
    return trialGrade(t, s.text(from));
}

std::string dayText(int day)
{
    // No day is stored as empty text, the same value as the column default and kNoSchedule.
    return day == review::kNoDay ? std::string() : review::isoDate(day);
}

int dayOf(const std::string& text)
{
    // The inverse of dayText: empty or unreadable text reads back as kNoDay, so "no day" survives
    // a round trip through the file.
    return review::dayNumber(text).value_or(review::kNoDay);
}

void bindKey(Statement& s, const std::string& client, const ItemKey& key)
{
    s.bind(1, client).bind(2, key.module).bind(3, key.lessonFile).bind(4, key.cue).bind(5, key.answer);
}

bool upsert(Database& db, const std::string& client, const ItemKey& key, const std::string& title, const ItemSchedule& s)
{
    // probe is neither inserted nor updated: a new row takes the default 0, and an existing row
    // keeps its probe mark while its schedule is overwritten.
    Statement u = db.prepare(std::string(
        "INSERT INTO review_items(client, module, lesson_file, cue, answer, lesson_title, ") + kScheduleColumns +
        ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18)"
        " ON CONFLICT(client, module, lesson_file, cue, answer) DO UPDATE SET lesson_title = excluded.lesson_title,"
        " trials = excluded.trials, last_day = excluded.last_day, last_grade = excluded.last_grade,"
        " step_days = excluded.step_days, due_on = excluded.due_on, streak = excluded.streak,"
        " learned = excluded.learned, missed_days = excluded.missed_days, stubborn = excluded.stubborn,"
        " base_step_days = excluded.base_step_days, base_streak = excluded.base_streak,"
        " base_missed_days = excluded.base_missed_days");
    bindKey(u, client, key);
    u.bind(6, title)
        .bind(7, s.trials)
        .bind(8, dayText(s.lastDay))
        .bind(9, static_cast<int>(s.lastGrade))
        .bind(10, s.stepDays)
        .bind(11, dayText(s.dueDay))
        .bind(12, s.streak)
        .bind(13, s.learned)
        .bind(14, s.missedDays)
        .bind(15, s.stubborn)
        .bind(16, s.baseStepDays)
        .bind(17, s.baseStreak)
        .bind(18, s.baseMissedDays);
    // False on a failed write; every caller hands lastError to fail or returns false to a caller
    // that does.
    return u.run();
}

// A schedule as no trial left it, for a probe whose trials are gone.
constexpr const char* kNoSchedule =
    "trials = 0, last_day = '', last_grade = 0, step_days = 0, due_on = '', streak = 0, learned = 0,"
    " missed_days = 0, stubborn = 0, base_step_days = 0, base_streak = 0, base_missed_days = 0";

} // namespace

std::optional<TrialGrade> trialGrade(const review::TrialOutcome& outcome, const std::string& shownAt)
{
    const auto grade = review::gradeOf(outcome);
    const auto day = review::dayNumber(shownAt);
    // A day is needed as well as a grade, because the schedule orders trials by day.
    if (!grade || !day)
        return std::nullopt;
    return TrialGrade{*day, *grade};
}

// saveExercise calls this before its UPDATE, so the result is what the schedule has already folded
// in from this row.
std::optional<TrialGrade> savedTrialGrade(Database& db, long long exerciseId)
{
    Statement s = db.prepare(
        "SELECT e.shown_at, e.first_try_correct, CASE WHEN e.ms_to_correct IS NOT NULL THEN 1 ELSE 0 END,"
        " e.revealed, e.skipped, e.cue_level,"
        " CASE WHEN e.ms_to_first_answer IS NOT NULL OR e.revealed <> 0 OR e.skipped <> 0 THEN 1 ELSE 0 END"
        " FROM exercises e WHERE e.id = ?1");
    s.bind(1, exerciseId);
    // Column 6 is the finished flag: an unfinished exercise has no grade, just as a missing row
    // has none.
    if (!s.step() || s.integer(6) == 0)
        return std::nullopt;
    return gradeOfRow(s, 0);
}

bool recomputeItem(Database& db, const std::string& client, const ItemKey& key)
{
    // For the story module the answer filter is dropped, so every answer of the cue in that lesson
    // folds into the one item.
    Statement trials = db.prepare(std::string(kTrialColumns) +
        " AND r.client = ?1 AND r.module = ?2 AND COALESCE(e.item_lesson_file, r.lesson_file) = ?3 AND e.cue = ?4"
        " AND (r.module = " +
        std::to_string(review::kStoryModule) + " OR e.answer = ?5)" + kTrialOrder);
    bindKey(trials, client, key);
    ItemSchedule schedule;
    std::string title;
    while (trials.step()) {
        const auto grade = gradeOfRow(trials, 6);
        if (!grade)
            continue;
        // A trial that fold refuses is left out, and its title is not taken either. Because rows
        // arrive in shown_at order, the title kept is that of the latest folded trial.
        if (auto next = review::fold(schedule, grade->day, grade->grade)) {
            schedule = *next;
            title = trials.text(3);
        }
    }
    // done() is false when stepping stopped on an error rather than at the end; nothing is written
    // then.
    if (!trials.done())
        return false;
    if (schedule.trials > 0)
        return upsert(db, client, key, title, schedule);
    // When no trial is left, a non-probe row is deleted, and a probe row is kept but reset to
    // kNoSchedule, so it stays held back without a schedule. The reset finds nothing to change
    // once the drop has removed a non-probe row.
    Statement drop = db.prepare(std::string("DELETE FROM review_items WHERE ") + kKey + " AND probe = 0");
    Statement reset = db.prepare(std::string("UPDATE review_items SET ") + kNoSchedule + " WHERE " + kKey);
    bindKey(drop, client, key);
    bindKey(reset, client, key);
    return drop.run() && reset.run();
}

bool rebuildSchedules(Database& db)
{
    // Clears every schedule the same way recomputeItem does for one item, so afterwards only items
    // with folded trials and probe rows remain.
    if (!db.exec("DELETE FROM review_items WHERE probe = 0")
        || !db.exec((std::string("UPDATE review_items SET ") + kNoSchedule).c_str()))
        return false;
    struct Folded {
        ItemSchedule schedule;
        std::string title;
    };
    // Keyed by client and item, so the trials of many items can come interleaved from one
    // time-ordered scan and still fold in order within each item.
    std::map<std::pair<std::string, ItemKey>, Folded> items;
    Statement trials = db.prepare(std::string(kTrialColumns) + kTrialOrder);
    while (trials.step()) {
        const auto grade = gradeOfRow(trials, 6);
        if (!grade)
            continue;
        Folded& f = items[{trials.text(0),
                           review::itemKeyOf(static_cast<int>(trials.integer(1)), trials.text(2), trials.text(4),
                                             trials.text(5))}];
        if (auto next = review::fold(f.schedule, grade->day, grade->grade)) {
            f.schedule = *next;
            f.title = trials.text(3);
        }
    }
    if (!trials.done())
        return false;
    // Stops at the first failed write and returns false, leaving the caller's transaction
    // uncommitted.
    for (const auto& [who, f] : items)
        if (!upsert(db, who.first, who.second, f.title, f.schedule))
            return false;
    return true;
}

bool noteTrial(Database& db, long long runId, const std::string& itemLesson, const std::string& itemLessonTitle,
               const std::string& cue, const std::string& answer, const std::optional<TrialGrade>& before,
               const std::optional<TrialGrade>& after)
{
    // Both empty, or the same day and grade: for example, a resave that only adds active time or a
    // wrong answer that does not change the grade.
    if (before == after)
        return true; // nothing the schedule sees has changed
    Statement run = db.prepare("SELECT client, module, lesson_file, lesson_title, results_not_saved FROM runs WHERE id = ?1");
    run.bind(1, runId);
    // A missing run gives true when the scan simply ended, and false when it failed on an error.
    if (!run.step())
        return run.done();
    if (run.integer(4) != 0)
        return true; // out of the schedule until its results are kept
    const std::string client = run.text(0);
    // The item belongs to the exercise's own lesson when one is named, and to the run's lesson
    // otherwise; the title follows the same choice.
    const ItemKey key =
        review::itemKeyOf(static_cast<int>(run.integer(1)), itemLesson.empty() ? run.text(2) : itemLesson, cue, answer);
    const std::string title = itemLesson.empty() ? run.text(3) : itemLessonTitle;
    // A grade already folded in cannot be taken back one step at a time, so a changed or removed
    // grade refolds the whole item.
    if (before || !after)
        return recomputeItem(db, client, key); // a grade already folded in has changed

    Statement row = db.prepare(std::string("SELECT ") + kScheduleColumns + " FROM review_items WHERE " + kKey);
    bindKey(row, client, key);
    // With no row, s stays a default ItemSchedule, and the fold below starts the item fresh.
    ItemSchedule s;
    if (row.step()) {
        s.trials = static_cast<int>(row.integer(0));
        s.lastDay = dayOf(row.text(1));
        s.lastGrade = static_cast<Grade>(row.integer(2));
        s.stepDays = static_cast<int>(row.integer(3));
        s.dueDay = dayOf(row.text(4));
        s.streak = static_cast<int>(row.integer(5));
        s.learned = row.integer(6) != 0;
        s.missedDays = static_cast<int>(row.integer(7));
        s.stubborn = row.integer(8) != 0;
        s.baseStepDays = static_cast<int>(row.integer(9));
        s.baseStreak = static_cast<int>(row.integer(10));
        s.baseMissedDays = static_cast<int>(row.integer(11));
    } else if (!row.done()) {
        return false;
    }
    // Example: an item last practised on day 100 gets a trial graded on day 98; fold returns none,
    // and recomputeItem places that trial in day order among the others.
    const auto next = review::fold(s, after->day, after->grade);
    if (!next)
        return recomputeItem(db, client, key); // older than the item's last day: fold all in day order
    return upsert(db, client, key, title, *next);
}

} // namespace history

// --- The store's review questions -----------------------------------------------------------------

namespace {

// The column order that itemOfRow reads by index.
constexpr const char* kItemColumns =
    "module, lesson_file, lesson_title, cue, answer, due_on, last_day, last_grade, step_days, streak, missed_days,"
    " trials, learned, stubborn, probe";

ReviewItem itemOfRow(const history::Statement& s)
{
    ReviewItem item;
    item.module = static_cast<int>(s.integer(0));
    item.lessonFile = s.text(1);
    item.lessonTitle = s.text(2);
    item.cue = s.text(3);
    item.answer = s.text(4);
    item.dueOn = s.text(5);
    item.lastPractised = s.text(6);
    item.lastGrade = static_cast<int>(s.integer(7));
    item.intervalDays = static_cast<int>(s.integer(8));
    item.streak = static_cast<int>(s.integer(9));
    item.missedDays = static_cast<int>(s.integer(10));
    item.trials = static_cast<int>(s.integer(11));
    item.learned = s.integer(12) != 0;
    item.stubborn = s.integer(13) != 0;
    item.probe = s.integer(14) != 0;
    return item;
}

// The items the review takes: practised, not learned, not held back, their day come (?3).
constexpr const char* kDue =
    "client = ?1 AND module = ?2 AND probe = 0 AND learned = 0 AND trials > 0 AND due_on <= ?3";

} // namespace

// The whole rebuild runs in one transaction, so a failure leaves the old schedules in place.
bool HistoryStore::rebuildReview()
{
    if (!ready())
        return false;
    history::Transaction t(*m_db);
    if (!t.begun() || !history::rebuildSchedules(*m_db) || !t.commit())
        return fail(m_db->lastError());
    return true;
}

int HistoryStore::dueCount(const std::string& clientNumber, int module, const std::string& today) const
{
    if (!ready())
        return 0;
    // due_on is compared with today as text, which puts ISO dates in day order; today must use the
    // same form.
    history::Statement s = m_db->prepare(std::string("SELECT COUNT(*) FROM review_items WHERE ") + kDue);
    s.bind(1, clientNumber).bind(2, module).bind(3, today);
    // The comma operator reports the failure and still returns 0.
    if (!s.step())
        return fail(m_db->lastError()), 0;
    return static_cast<int>(s.integer(0));
}

// Returns at most `limit` items, in the order review::reviewOrder gives.
std::vector<ReviewItem> HistoryStore::dueItems(const std::string& clientNumber, int module, const std::string& today,
                                               int limit) const
{
    std::vector<ReviewItem> found;
    if (!ready() || limit <= 0)
        return found;
    // Most overdue first; every item of the last due day taken is read, so that the lessons can
    // take turns within it.
    history::Statement s = m_db->prepare(std::string("SELECT ") + kItemColumns + " FROM review_items WHERE " + kDue +
                                         " ORDER BY due_on");
    s.bind(1, clientNumber).bind(2, module).bind(3, today);
    std::vector<review::DueCandidate> candidates;
    bool enough = false;
    while (!enough && s.step()) {
        ReviewItem item = itemOfRow(s);
        // The loop stops only on a row whose due day differs from the last one taken. With limit 2
        // and due days A, A, A, B, it reads all three A items, stops at B, and reviewOrder then
        // picks 2 of the 3.
        enough = static_cast<int>(found.size()) >= limit && item.dueOn != found.back().dueOn;
        if (enough)
            break;
        candidates.push_back({review::ItemKey{item.module, item.lessonFile, item.cue, item.answer},
                              review::dayNumber(item.dueOn).value_or(review::kNoDay),
                              review::dayNumber(item.lastPractised).value_or(review::kNoDay)});
        found.push_back(std::move(item));
    }
    // An error is reported only when stepping failed, not when the loop broke off on purpose.
    if (!enough && !s.done())
        fail(m_db->lastError());
    // The pointers stay valid because `found` is not resized after this point. Within one client
    // and module, the four key fields identify one row.
    std::map<review::ItemKey, ReviewItem*> byKey;
    for (ReviewItem& item : found)
        byKey[{item.module, item.lessonFile, item.cue, item.answer}] = &item;
    std::vector<ReviewItem> ordered;
    for (const review::DueCandidate& c : review::reviewOrder(std::move(candidates), static_cast<std::size_t>(limit)))
        ordered.push_back(std::move(*byKey.at(c.key)));
    return ordered;
}

ReviewCounts HistoryStore::reviewCounts(const std::string& clientNumber, int module, const std::string& today) const
{
    ReviewCounts counts;
    if (!ready())
        return counts;
    // COALESCE turns the NULL that SUM gives over no rows into 0. The first two sums use kDue's
    // conditions, and the stubborn sum counts probe rows as well.
    history::Statement s = m_db->prepare(
        "SELECT COALESCE(SUM(CASE WHEN probe = 0 AND learned = 0 AND trials > 0 AND due_on <= ?3 THEN 1 ELSE 0 END), 0),"
        " COALESCE(SUM(CASE WHEN probe = 0 AND learned = 0 AND trials > 0 THEN 1 ELSE 0 END), 0),"
        " COALESCE(SUM(CASE WHEN probe = 0 AND learned <> 0 THEN 1 ELSE 0 END), 0),"
        " COALESCE(SUM(CASE WHEN stubborn <> 0 THEN 1 ELSE 0 END), 0),"
        " COALESCE(SUM(CASE WHEN probe <> 0 THEN 1 ELSE 0 END), 0)"
        " FROM review_items WHERE client = ?1 AND module = ?2");
    s.bind(1, clientNumber).bind(2, module).bind(3, today);
    if (!s.step()) {
        fail(m_db->lastError());
        return counts;
    }
    counts.due = static_cast<int>(s.integer(0));
    counts.inPractice = static_cast<int>(s.integer(1));
    counts.learned = static_cast<int>(s.integer(2));
    counts.stubborn = static_cast<int>(s.integer(3));
    counts.probes = static_cast<int>(s.integer(4));
    return counts;
}

std::vector<ReviewItem> HistoryStore::stubbornItems(const std::string& clientNumber, int module) const
{
    std::vector<ReviewItem> found;
    if (!ready())
        return found;
    // A module of 0 covers every module. The items missed on the most days come first, and ties go
    // to the latest practised.
    history::Statement s = m_db->prepare(std::string("SELECT ") + kItemColumns +
                                         " FROM review_items WHERE client = ?1 AND (?2 = 0 OR module = ?2)"
                                         " AND stubborn <> 0 ORDER BY missed_days DESC, last_day DESC, module,"
                                         " lesson_file, cue, answer");
    s.bind(1, clientNumber).bind(2, module);
    while (s.step())
        found.push_back(itemOfRow(s));
    if (!s.done())
        fail(m_db->lastError());
    return found;
}

bool HistoryStore::setProbe(const std::string& clientNumber, int module, const std::string& lessonFile,
                            const std::string& cue, const std::string& answer, bool probe)
{
    if (!ready())
        return false;
    // The key is built from UTF-8 text, the same form saveExercise and noteTrial store, so it
    // finds the rows they wrote.
    const review::ItemKey key =
        review::itemKeyOf(module, history::toUtf8(lessonFile), history::toUtf8(cue), history::toUtf8(answer));
    history::Transaction t(*m_db);
    if (!t.begun())
        return fail(m_db->lastError());
    // The client row must exist before review_items can refer to it, because foreign keys are on.
    history::Statement client =
        m_db->prepare("INSERT INTO clients(number) VALUES(?1) ON CONFLICT(number) DO NOTHING");
    client.bind(1, clientNumber);
    // A new row takes the default empty schedule; an existing row changes only its probe mark.
    history::Statement mark = m_db->prepare(
        "INSERT INTO review_items(client, module, lesson_file, cue, answer, probe) VALUES(?1, ?2, ?3, ?4, ?5, ?6)"
        " ON CONFLICT(client, module, lesson_file, cue, answer) DO UPDATE SET probe = excluded.probe");
    history::bindKey(mark, clientNumber, key);
    mark.bind(6, probe);
    // An item no longer held back and never practised has no schedule.
    history::Statement unused = m_db->prepare(std::string("DELETE FROM review_items WHERE ") + history::kKey +
                                              " AND probe = 0 AND trials = 0");
    history::bindKey(unused, clientNumber, key);
    // All three writes commit together or not at all.
    if (!client.run() || !mark.run() || !unused.run() || !t.commit())
        return fail(m_db->lastError());
    return true;
}

} // namespace tutor
