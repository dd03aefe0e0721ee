#pragma once

#include <string>
#include <vector>

namespace tutor {

// What the main menu's review button and the review lesson ask of a client's spaced review.
// The schedule behind it is worked out from the recorded exercises (review/ReviewRule.h):
// each item a client practised has an interval, a due date, a run of independent days, and
// is learned or stubborn. Dates are local dates as text ("YYYY-MM-DD").

// One scheduled item: a question of a lesson (its cue and answer as the exercise showed them),
// or in the story module a whole story (cue: the story text the exercise showed; answer empty),
// whose questions come back together.
struct ReviewItem {
    int module = 0;
    std::string lessonFile;  // the lesson file's stem, as in TrialEvent::lessonFile
    std::string lessonTitle; // the title of the lesson's latest run that practised it
    std::string cue;
    std::string answer;      // empty for a story
    std::string dueOn;
    std::string lastPractised; // the last day it was graded
    int lastGrade = 0;   // that day's worst: 0 missed, 1 cued, 2 independent (review::Grade)
    int intervalDays = 0; // the step on the interval ladder (1, 2, 4, 7, 14, 30)
    int streak = 0;      // independent days in a row
    int missedDays = 0;  // different days it was missed
    int trials = 0;      // graded exercises of it
    bool learned = false;
    bool stubborn = false; // missed on 4 or more days: for the therapist to look at
    bool probe = false;    // held back by the therapist: never scheduled
};

// A client's items in one module, counted.
struct ReviewCounts {
    int due = 0;        // due today or earlier (not learned, not probes)
    int inPractice = 0; // practised, not learned, not probes (the due ones included)
    int learned = 0;    // not probes
    int stubborn = 0;   // every stubborn item, probes and learned ones included
    int probes = 0;
};

class ReviewQueries {
public:
    virtual ~ReviewQueries() = default;

    // How many items of the module are due on `today` (the main menu's "Review (N)").
    virtual int dueCount(const std::string& clientNumber, int module, const std::string& today) const = 0;
    // The review: the due items, most overdue first, lessons taking turns within a due day,
    // at most `limit`.
    virtual std::vector<ReviewItem> dueItems(const std::string& clientNumber, int module, const std::string& today,
                                             int limit = 20) const = 0;
    virtual ReviewCounts reviewCounts(const std::string& clientNumber, int module, const std::string& today) const = 0;
    // The stubborn items of one module (0: all), most missed days first.
    virtual std::vector<ReviewItem> stubbornItems(const std::string& clientNumber, int module) const = 0;
    // Holds an item back from the review (a probe) or lets it be scheduled again. The item need
    // not have been practised. For the story module the answer is ignored.
    virtual bool setProbe(const std::string& clientNumber, int module, const std::string& lessonFile,
                          const std::string& cue, const std::string& answer, bool probe) = 0;
};

} // namespace tutor
