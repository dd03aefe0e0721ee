#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/TrialEvents.h"
#include "history/HistoryQueries.h"
#include "history/ReviewQueries.h"

namespace tutor {

namespace history {
class Database;
}

// The options in force for a lesson run that shape how hard it is.
struct RunOptions {
    ResponseMode responseMode = ResponseMode::Choices; // how the lesson asks for answers
    int choicesShown = 0;          // choices on screen (0 for typed answers)
    bool writtenHints = false;     // written hints on offer
    bool spokenHints = false;      // spoken hints on offer
    int memoryDelay = -1;          // -1 off, 0 until the patient is ready, N seconds
    bool hiddenPicture = false;    // the visual cue was not shown
    bool randomOrder = true;
};

struct RunStart {
    std::string clientNumber; // as the client list has it
    int module = 0;
    std::string lessonFile;
    std::string lessonTitle;
    std::string startedAt; // local time, "YYYY-MM-DD HH:MM:SS"
    RunOptions options;
};

struct AnswerRecord {
    int attempt = 0;
    std::string response;
    bool correct = false;
    long long msSinceShown = 0;
    // A typed answer's kind of error (errorKindName) and likeness to the answer; empty and
    // none for a chosen answer.
    std::string errorKind;
    std::optional<double> similarity;
};

// One exercise of a run as the recorder saves it; saving again updates the same row.
struct ExerciseRecord {
    long long rowId = 0; // 0 until first saved
    int number = 0;
    std::string cue;
    std::string answer;
    ResponseMode responseMode = ResponseMode::Choices;
    std::string shownAt;
    std::optional<long long> msToFirstAnswer;
    std::optional<long long> msToCorrect;
    int writtenHintLevel = 0;
    int spokenHints = 0;
    int spokenCues = 0;
    int sayAnswers = 0;
    bool revealed = false;
    bool skipped = false;
    bool firstTryCorrect = false;
    int wrongAnswers = 0;
    CueLevel cueLevel = CueLevel::None;
    long long activeMs = 0; // practice time this exercise adds to its run (the dose rule)
    // The lesson the item comes from when it is not the run's own (a review mixes the items of
    // several lessons); empty: the run's lesson.
    std::string itemLessonFile;
    std::string itemLessonTitle;
    std::vector<AnswerRecord> answers;
    std::size_t answersSaved = 0; // answers already in the database
};

// Every lesson run and exercise of every client, in one SQLite file in the clients' folder.
// It answers the progress screen's questions (HistoryQueries) and the spaced review's
// (ReviewQueries), and takes the recorder's writes.
// A file that cannot be opened or written costs the history, never the lesson: each call
// then fails quietly after the first failure has been reported once through the reporter.
class HistoryStore final : public HistoryQueries, public ReviewQueries {
public:
    static constexpr const char* kFileName = "history.sqlite";
    // The schema version this build writes; older files are brought up to it on opening.
    static int schemaVersion();

    // recordPathFor gives a client's text progress record, whose lesson blocks are imported
    // the first time that client's history is used (empty: nothing to import).
    explicit HistoryStore(std::string path, std::function<std::string(const std::string& clientNumber)> recordPathFor = {});
    ~HistoryStore() override;
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Told once per store, with a sentence a therapist can act on, when the file fails.
    void setErrorReporter(std::function<void(const std::string& message)> reporter);

    // Opens (creating it owner-only when missing) and brings the schema up to date. Called by
    // every other call when needed; false when the history cannot be used.
    bool open();
    bool isOpen() const;
    const std::string& path() const { return m_path; }
    // Why the last open or write failed.
    const std::string& lastError() const { return m_lastError; }
    // Whether it failed only because another connection held the file past the busy wait.
    bool lastWasBusy() const { return m_lastBusy; }
    // A store whose callers deal with a busy file themselves (the writer runs the write again,
    // a screen says its own write failed): such a failure is not reported as the history lost,
    // and does not stop the store from opening later.
    void setRetriesBusy(bool retries) { m_retriesBusy = retries; }
    // How long a call waits for another connection's write to end before it fails as busy.
    void setBusyTimeout(int milliseconds);
    // Tells the user, when nothing was told yet this run (the store's one message).
    void tellOnce(const std::string& sentence) const;

    // Writing, as lessons go. 0 / false on failure.
    long long beginRun(const RunStart& run);
    bool endRun(long long runId, const std::string& endedAt);
    // Inserts the exercise (or updates it when saved before) with its answers not yet saved,
    // in one transaction; sets rowId and answersSaved on success.
    bool saveExercise(long long runId, ExerciseRecord& exercise);
    // Removes everything kept for the client, and the client's goal and import mark.
    bool deleteClient(const std::string& clientNumber);
    // Whether anything is kept for the number (a run, a goal): such a number is not given to a
    // new client. False as well when the history cannot be read.
    bool hasClient(const std::string& clientNumber) const;
    // Whether the therapist kept the run's results ("Save these results?"): a run whose results
    // were not saved stays in the file but out of the charts, the exports and the week's minutes.
    bool setResultsSaved(long long runId, bool saved);
    // Works out every run's totals, every item's and the review's schedule again from the exercises (after rows were
    // written around the store, as the benchmark's generated history is).
    bool rebuildTotals();
    // Works the spaced review's schedule of every item out again from the exercises; gives
    // what the exercises saved one by one have left (a test compares the two).
    bool rebuildReview();
    // Imports the client's text progress record when that has not been done yet.
    bool ensureImported(const std::string& clientNumber);

    // HistoryQueries.
    std::vector<SessionPoint> sessions(const HistoryFilter& filter) const override;
    std::vector<WeekMinutes> weeklyMinutes(const HistoryFilter& filter, const std::string& today) const override;
    std::vector<TroubleItem> troubleItems(const HistoryFilter& filter, int limit) const override;
    std::vector<WeekErrorCount> weeklyErrorKinds(const HistoryFilter& filter) const override;
    std::vector<HistoryLesson> lessons(const std::string& clientNumber) const override;
    int weeklyGoalMinutes(const std::string& clientNumber) const override;
    bool setWeeklyGoalMinutes(const std::string& clientNumber, int minutes) override;
    bool exportCsv(const HistoryFilter& filter, const std::string& path, std::string& error) const override;
    bool deleteSession(long long runId) override;

    // ReviewQueries (in HistoryReview.cpp).
    int dueCount(const std::string& clientNumber, int module, const std::string& today) const override;
    std::vector<ReviewItem> dueItems(const std::string& clientNumber, int module, const std::string& today,
                                     int limit = 20) const override;
    ReviewCounts reviewCounts(const std::string& clientNumber, int module, const std::string& today) const override;
    std::vector<ReviewItem> stubbornItems(const std::string& clientNumber, int module) const override;
    bool setProbe(const std::string& clientNumber, int module, const std::string& lessonFile, const std::string& cue,
                  const std::string& answer, bool probe) override;

private:
    // Runs change() (on the run runId) and counts the totals of the run's items again.
    bool recountItemsOf(long long runId, const std::function<bool()>& change);
    bool ready() const;
    bool fail(const std::string& what) const;
    bool migrate();

    std::string m_path;
    std::function<std::string(const std::string&)> m_recordPathFor;
    std::function<void(const std::string&)> m_reporter;
    std::unique_ptr<history::Database> m_db;
    mutable std::string m_lastError;
    mutable bool m_told = false;
    mutable bool m_lastBusy = false;
    bool m_retriesBusy = false;
    int m_busyTimeoutMs = 5000;
    bool m_openFailed = false;
};

} // namespace tutor
