#pragma once

#include <string>
#include <vector>

namespace tutor {

// What the progress screen asks of a client's exercise history. The store behind it keeps
// every lesson run and every exercise; these are the questions the charts, the table of
// troublesome items, the practice dose and the export answer. Times are the computer's
// local time as text ("YYYY-MM-DD HH:MM:SS"), so the screen shows them as they were lived.

// Which runs a question covers: one client, all modules (0) or one, all lessons (empty) or one.
// A client is the text of its number as the client list and the progress notes have it: "05"
// and "5" are two clients, as their records c05.txt and c5.txt are two files.
struct HistoryFilter {
    std::string clientNumber;
    int module = 0;
    std::string lessonFile; // the lesson file's stem, as in TrialEvent::lessonFile
};

// One lesson run: a point on the charts.
struct SessionPoint {
    long long runId = 0;
    std::string startedAt;
    std::string endedAt; // empty when the run never ended (the program was closed or killed)
    int module = 0;
    std::string lessonFile;
    std::string lessonTitle;
    int exercises = 0;       // exercises answered, revealed or skipped
    int firstTryCorrect = 0; // exercises whose first answer was right with no cue before it
    double firstTryCorrectPercent = 0; // of exercises; 0 when there were none
    // Mean over the run's exercises of the strongest cue the exercise needed (cueLevel below).
    double averageCueLevel = 0;
    double minutesOnTask = 0; // practice dose of the run (see the dose rule)
    // Brought in from the client's text progress record: totals only, no exercise detail.
    bool imported = false;
};

// The strongest cue an exercise needed, as a step on a cueing ladder:
// 0 none, 1 heard the cue again, 2 a written hint, 3 a spoken hint, 4 Say Answer,
// 5 the answer was revealed.
enum class CueLevel { None = 0, CueAgain = 1, WrittenHint = 2, SpokenHint = 3, SayAnswer = 4, Revealed = 5 };

// The step's name as the progress screen and the export show it ("written hint").
const char* cueLevelName(CueLevel level);

// Minutes on task in one calendar week (Monday to Sunday).
struct WeekMinutes {
    std::string weekStart; // the Monday, "YYYY-MM-DD"
    double minutes = 0;
};

// An item (cue and answer) the client keeps missing or needing cues for.
struct TroubleItem {
    int module = 0;
    std::string lessonFile;
    std::string cue;
    std::string answer;
    int timesSeen = 0;
    int timesMissed = 0; // exercises where any answer was wrong, or the answer was revealed
    int timesCued = 0;   // exercises that needed any cue (cueLevel above None)
    std::string lastSeen;
    std::string lastRight; // empty: never answered right
};

// How many typed answers of one calendar week were one kind of error.
struct WeekErrorCount {
    std::string weekStart; // the Monday, "YYYY-MM-DD"
    std::string kind;      // errorKindName: "transposition"
    int count = 0;
};

// A lesson the client has history for, to fill the screen's filter.
struct HistoryLesson {
    int module = 0;
    std::string lessonFile;
    std::string lessonTitle;
};

class HistoryQueries {
public:
    virtual ~HistoryQueries() = default;

    // Runs in time order (oldest first). These questions and the export leave out the runs
    // whose results the therapist chose not to save.
    virtual std::vector<SessionPoint> sessions(const HistoryFilter& filter) const = 0;
    // Minutes per week from the first week with practice to the week holding `today`
    // ("YYYY-MM-DD"), weeks without practice included as 0.
    virtual std::vector<WeekMinutes> weeklyMinutes(const HistoryFilter& filter,
                                                   const std::string& today) const = 0;
    // Items ordered by most missed, then most cued, then most recently seen; at most limit.
    virtual std::vector<TroubleItem> troubleItems(const HistoryFilter& filter, int limit) const = 0;
    // The wrong typed answers of each week with any, by kind, weeks oldest first (none where
    // the history keeps no kinds).
    virtual std::vector<WeekErrorCount> weeklyErrorKinds(const HistoryFilter&) const { return {}; }
    virtual std::vector<HistoryLesson> lessons(const std::string& clientNumber) const = 0;

    // The therapist's weekly practice goal for the client, in minutes (0: none set).
    virtual int weeklyGoalMinutes(const std::string& clientNumber) const = 0;
    virtual bool setWeeklyGoalMinutes(const std::string& clientNumber, int minutes) = 0;

    // One row per answer given (UTF-8, a header row), safe to open in a spreadsheet.
    // Written atomically; on failure error says why and the file is untouched.
    virtual bool exportCsv(const HistoryFilter& filter, const std::string& path, std::string& error) const = 0;

    // Removes one run (a session entered by mistake) with its exercises and answers; the items'
    // totals are counted again without it.
    virtual bool deleteSession(long long runId) = 0;
};

} // namespace tutor
