#pragma once

#include <optional>
#include <string>

#include "review/ReviewRule.h"

// The spaced review's schedule in the history file (table review_items): kept up to date in
// the transaction of every exercise saved, worked out again from the exercises when runs change
// (a session deleted, results not saved) and at the migration that made the table. Only the
// history store uses this.
namespace tutor::history {

class Database;

// A graded trial as the schedule takes it: its day and grade.
struct TrialGrade {
    int day = review::kNoDay;
    review::Grade grade = review::Grade::Missed;
    bool operator==(const TrialGrade&) const = default;
};

// The grade of the exercise row as the file holds it now (none: no such row, not finished,
// or a time that is not a date).
std::optional<TrialGrade> savedTrialGrade(Database& db, long long exerciseId);
// The grade of a trial with this outcome shown at `shownAt`.
std::optional<TrialGrade> trialGrade(const review::TrialOutcome& outcome, const std::string& shownAt);

// Brings the item of run `runId` (cue, answer) up to date after its exercise changed from
// `before` to `after`: one fold when a trial is new and not older than the item's last day,
// the item worked out again from its trials otherwise. Inside the caller's transaction.
// itemLesson (and its title): the lesson the item comes from when not the run's (empty: the run's).
bool noteTrial(Database& db, long long runId, const std::string& itemLesson, const std::string& itemLessonTitle,
               const std::string& cue, const std::string& answer,
               const std::optional<TrialGrade>& before, const std::optional<TrialGrade>& after);

// Works the schedule of one client's item out again from its trials (probes stay probes).
bool recomputeItem(Database& db, const std::string& client, const review::ItemKey& key);
// Works every schedule out again from the trials (probes stay probes).
bool rebuildSchedules(Database& db);

} // namespace tutor::history
