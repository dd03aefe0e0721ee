/*
 * Folds trial events into LessonTallies one at a time, either as a live sink or by replaying a
 * stored list through of(). Two flags are reset at each Shown event. They make a spoken cue or a
 * spoken answer count once per exercise, however often it is asked for. Events must therefore
 * arrive in the order they happened.
 */
#include "engine/TrialTallies.h"

#include <algorithm>

namespace tutor {

void TrialTallies::record(const TrialEvent& e)
{
    // An exercise answered in the lesson's own way counts once, at its first attempt.
    if (e.countsAsAttempt && e.attempt == 1 && e.responseMode == e.lessonResponseMode)
        ++m_tallies.ExercisesAnswered;
    switch (e.kind) {
    case TrialEventKind::Shown:
        m_cueSpoken = false;
        m_answerSpoken = false;
        return;
    case TrialEventKind::Answered:
        if (e.correct) {
            int tries = e.attempt;
            // Right only once the choices came to help with a typed lesson.
            if (e.responseMode == ResponseMode::Choices && e.lessonResponseMode == ResponseMode::Typed)
                tries += 4;
            // The clamp files every pushed-up count in the last slot: attempt 2 becomes 6, then
            // slot 4. Slot 0 is never used.
            ++m_tallies.CorrectAfterTries[static_cast<std::size_t>(std::clamp(tries, 1, 4))];
        }
        // Only wrong answers that carry a diagnosis, which typed responses do, are listed as typed
        // errors.
        if (e.diagnosis && !e.correct)
            m_tallies.typedErrors.push_back({e.answer, e.response, e.diagnosis->kind, e.diagnosis->similarity});
        return;
    case TrialEventKind::WrittenHint:
        if (e.newHintLevel)
            ++m_tallies.WrittenHintsGiven;
        return;
    case TrialEventKind::SpokenHint:
        if (e.askedByPatient)
            ++m_tallies.SpokenHintsGiven;
        return;
    case TrialEventKind::SpokenCue:
        if (!m_cueSpoken)
            ++m_tallies.ExercisesWithSpokenCue;
        m_cueSpoken = true;
        return;
    case TrialEventKind::SayAnswer:
        if (!m_answerSpoken)
            ++m_tallies.ExercisesWithSpokenAnswer;
        m_answerSpoken = true;
        return;
    case TrialEventKind::Skipped:
        // A skip also adds to ExercisesAnswered, apart from the attempt check at the top.
        ++m_tallies.ExercisesSkipped;
        ++m_tallies.ExercisesAnswered;
        return;
    case TrialEventKind::Revealed:
        return;
    }
}

LessonTallies TrialTallies::of(const std::vector<TrialEvent>& events)
{
    TrialTallies t;
    for (const auto& e : events)
        t.record(e);
    return t.tallies();
}

} // namespace tutor
