#pragma once

#include <optional>
#include <string>

#include "diagnosis/ErrorDiagnosis.h"

namespace tutor {

// What happened in one exercise, reported by the lesson session as it happens. Each event
// carries enough to be read on its own: which lesson and exercise, what was asked and
// expected, how it is answered, and when (milliseconds since the exercise was shown).
enum class TrialEventKind {
    Shown,       // the exercise is on screen, waiting for an answer
    Answered,    // an answer was judged (response, correct, attempt)
    WrittenHint, // "Show Hint" or a wrong typed answer moved the written hint on (hintLevel)
    SpokenHint,  // a spoken hint was played (hintLevel: the spoken hint step)
    SpokenCue,   // the patient asked to hear the cue
    SayAnswer,   // the patient asked to hear the answer
    Revealed,    // the correct answer was shown after the last try
    Skipped,     // the patient went to another exercise without answering this one
};

enum class ResponseMode { Typed = 0, Choices = 1 };

// A lesson's answer type (0 typed, anything else choices) as a response mode.
inline ResponseMode responseModeOf(int choicesType)
{
    return choicesType == 0 ? ResponseMode::Typed : ResponseMode::Choices;
}

struct TrialEvent {
    TrialEventKind kind = TrialEventKind::Shown;

    // The lesson.
    std::string lessonFile;  // the lesson file's stem
    std::string lessonTitle;
    int module = 0;
    // The exercise: its line in the lesson as played (after any shuffling), and the text
    // of its cue and answer as they stand when the event happens.
    int exercise = 0;
    std::string cue;
    std::string answer;
    ResponseMode responseMode = ResponseMode::Choices;       // how it is answered on screen
    ResponseMode lessonResponseMode = ResponseMode::Choices; // how the lesson asks for answers

    long long msSinceShown = 0;

    // Attempts counted for this exercise so far, this event's included.
    int attempt = 0;
    // This event counted an attempt: an answer, or asking for a hint.
    bool countsAsAttempt = false;

    // Answered.
    std::string response;
    bool correct = false;
    // A typed response: what kind of error it is ("correct" when judged right).
    std::optional<Diagnosis> diagnosis;

    // WrittenHint and SpokenHint.
    int hintLevel = 0;
    bool newHintLevel = false; // the written hint moved to a higher level
    bool askedByPatient = false; // a button or key, not the exercise's own pre-hint
};

// Where the session sends its events (a results recorder, a history store).
class TrialEventSink {
public:
    virtual ~TrialEventSink() = default;
    virtual void record(const TrialEvent& event) = 0;
};

} // namespace tutor
