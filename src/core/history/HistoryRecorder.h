#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/TrialEvents.h"
#include "history/HistoryStore.h"
#include "history/HistoryWriter.h"

namespace tutor {

class Clock;

// Records one lesson into the history as it is played: a TrialEventSink for the lesson
// session. The run begins at the first exercise shown, with the options optionsNow gives at
// that moment (the lesson has loaded by then); each exercise is saved in one transaction as
// soon as it is finished (answered right, revealed, skipped, or left for the next one), so a
// crash or a kill loses at most the exercise on screen. finish() (or the destructor) saves
// the exercise on screen and ends the run. The writes go through a HistoryWriter: in the
// program a worker thread, so the lesson never waits for the file. A history that cannot be
// written costs nothing but the history: the store reports that once, and the lesson goes on.
class HistoryRecorder final : public TrialEventSink {
public:
    HistoryRecorder(HistoryWriter& writer, const Clock& clock, std::string clientNumber, std::function<RunOptions()> optionsNow);
    // Writes straight into the store, on the caller's thread.
    HistoryRecorder(HistoryStore& store, const Clock& clock, std::string clientNumber, std::function<RunOptions()> optionsNow);
    ~HistoryRecorder() override;
    HistoryRecorder(const HistoryRecorder&) = delete;
    HistoryRecorder& operator=(const HistoryRecorder&) = delete;

    // A lesson that plays the items of other lessons (the review): its run is recorded under
    // this lesson file and title, and each exercise under the lesson its event names, so the
    // items' review schedules are kept. Call before the first event.
    void setRunLesson(std::string lessonFile, std::string lessonTitle);

    void record(const TrialEvent& event) override;
    void finish();

    // The run in the file, once its writes have run (0 before, or when it could not be begun).
    long long runId() const { return m_run ? m_run->id : 0; }
    // The run as the writer knows it, to mark it after this recorder has gone (null: none yet).
    std::shared_ptr<RunSlot> run() const { return m_run; }
    // Exercises saved so far (each counted once, however often it was updated), once their
    // writes have run.
    int exercisesSaved() const { return *m_exercisesSaved; }

private:
    void startExercise(const TrialEvent& event);
    void save();
    void raise(CueLevel level);

    std::unique_ptr<HistoryWriter> m_ownWriter;
    HistoryWriter& m_writer;
    const Clock& m_clock;
    std::string m_clientNumber;
    std::function<RunOptions()> m_optionsNow;
    std::shared_ptr<RunSlot> m_run;
    std::string m_runLesson; // the lesson file the run was begun with
    std::optional<std::pair<std::string, std::string>> m_namedRun; // setRunLesson's
    bool m_finished = false;
    std::optional<ExerciseRecord> m_exercise;
    // What the file holds of the exercise on screen: only the writer's jobs touch it.
    std::shared_ptr<ExerciseRecord> m_saved;
    bool m_exerciseDone = false;  // answered right, revealed or skipped
    bool m_unsaved = false;       // the exercise has changed since it was last saved
    long long m_shownAtMs = 0;    // on the clock's monotonic count
    std::optional<long long> m_lastMomentMs; // the run's latest activity moment
    std::shared_ptr<std::atomic<int>> m_exercisesSaved = std::make_shared<std::atomic<int>>(0);
};

} // namespace tutor
