#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/TrialEvents.h"
#include "history/HistoryStore.h"

namespace tutor {

class Clock;

// Records one lesson into the history as it is played: a TrialEventSink for the lesson
// session. The run begins at the first exercise shown, with the options optionsNow gives at
// that moment (the lesson has loaded by then); each exercise is saved in one transaction as
// soon as it is finished (answered right, revealed, skipped, or left for the next one), so a
// crash or a kill loses at most the exercise on screen. finish() (or the destructor) saves
// the exercise on screen and ends the run. A history that cannot be written costs nothing
// but the history: the store reports that once, and the lesson goes on.
class HistoryRecorder final : public TrialEventSink {
public:
    HistoryRecorder(HistoryStore& store, const Clock& clock, int clientNumber, std::function<RunOptions()> optionsNow);
    ~HistoryRecorder() override;
    HistoryRecorder(const HistoryRecorder&) = delete;
    HistoryRecorder& operator=(const HistoryRecorder&) = delete;

    void record(const TrialEvent& event) override;
    void finish();

    long long runId() const { return m_runId; }
    // Exercises saved so far (each counted once, however often it was updated).
    int exercisesSaved() const { return m_exercisesSaved; }

private:
    void startExercise(const TrialEvent& event);
    void save();
    void raise(CueLevel level);

    HistoryStore& m_store;
    const Clock& m_clock;
    int m_clientNumber;
    std::function<RunOptions()> m_optionsNow;
    long long m_runId = 0;
    bool m_runFailed = false;
    bool m_finished = false;
    std::optional<ExerciseRecord> m_exercise;
    bool m_exerciseDone = false;  // answered right, revealed or skipped
    bool m_unsaved = false;       // the exercise has changed since it was last saved
    long long m_shownAtMs = 0;    // on the clock's monotonic count
    std::optional<long long> m_lastMomentMs; // the run's latest activity moment
    int m_exercisesSaved = 0;
};

} // namespace tutor
