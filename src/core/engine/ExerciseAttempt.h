#pragma once

#include <string>
#include <vector>

#include "engine/TrialEvents.h"

namespace tutor {

// Where the exercise on screen stands. The one table of its steps is `apply`.
enum class AttemptPhase {
    Presenting, // being put on screen: answers are judged (a hint can use up the tries) but not
                // chosen
    Waiting,    // waiting for an answer
    JustJudged, // a wrong answer was judged and tries remain; the next input resumes Waiting
    AnswerShown,// the answer is on screen; Enter, Next or any key moves on
    Done,       // praised and moving on, or the lesson ended: nothing more is taken
};

// What happens after a right answer.
enum class AfterRight {
    MoveOn,      // straight to the next exercise
    WaitForNext, // the exercise stays, answered, until Enter or Next
};

// The rules one exercise is played by: how it is answered, and what the lesson allows. The
// lesson sets them; the exercise never asks the module.
struct AttemptRules {
    ResponseMode mode = ResponseMode::Choices;       // how it is answered on screen
    ResponseMode lessonMode = ResponseMode::Choices; // how the lesson asks for answers
    bool writtenHintsOn = false;                     // the lesson offers written hints
    bool spokenHintsOn = false;                      // the lesson offers spoken hints
    bool feedback = true;      // praise and wrong-answer messages are given
    bool hintsAllowed = true;  // hints may be asked for or brought by a wrong answer
    bool cueAllowed = true;    // the cue may be heard again (asked, or by itself)
    AfterRight afterRight = AfterRight::MoveOn;
};

// The state of the exercise on screen.
struct ExerciseAttempt {
    AttemptPhase phase = AttemptPhase::Presenting;
    int attempt = 0;      // attempts counted (answers judged and hints asked for)
    int choiceCount = 0;  // choices on screen
    int highlighted = -1; // the highlighted choice, -1 for none
    int selected = 0;     // the choice a key moves from, or the one double-clicked
    bool correct = false; // the last verdict
    bool revealed = false;
    int writtenHintLevel = 0;
    int spokenHintLevel = 0;
};

// What the session does after a step, in order. Plain values: the table test compares them.
enum class EffectKind {
    Highlight,        // index: the choice to highlight; other: the one it replaces, or -1
    MarkAnswer,       // index: the answer's choice, marked as the answer
    SayMessage,       // text on the message line
    Attention,        // the attention sound: the input is not taken
    PlayClick,        // the click of a choice chosen a second time
    ClearPrompt,      // memory practice: the prompt goes once the patient answers
    Submit,           // the answer is given: judge it (flag: hints used up the tries)
    Judge,            // read the response and judge it, then apply a Verdict (flag: as Submit)
    RightAfterMiss,   // the answer goes on the right-after-a-miss list
    Praise,           // the praise message
    ShowNext,         // the Next button: the exercise waits for it
    TryAgainChoices,  // a wrong choice with a try left: its highlight (index, or -1) goes, the
                      // kind's hint and message show
    TryAgainTyped,    // a wrong typed answer with a try left
    WrittenHint,      // index: the written hint level to show
    RecordHint,       // index: level; flag: a new level; other: bit 1 counted as an attempt, bit 2 asked
    Reveal,           // the last try was wrong: show the answer (flag: it was wrong, not hints used up
                      // the tries; index: the pause after, ms; other: 1 the answer is a missed word)
    ShowTypedAnswer,  // the answer in the typing box
    SpokenHint,       // play the spoken hint the patient asked for
    SpeakCue,         // the patient asked to hear the cue
    AutoCue,          // the cue by itself, as the exercise waits
    Focus,            // the focus back on the answer
    MoveOn,           // the next exercise
};

struct AttemptEffect {
    EffectKind kind = EffectKind::MoveOn;
    int index = -1;
    int other = -1;
    bool flag = false;
    bool feedback = true; // with its feedback message
    std::string text;

    friend bool operator==(const AttemptEffect&, const AttemptEffect&) = default;
};

std::string describe(const AttemptEffect& effect);

enum class AttemptEventKind {
    Shown,          // the exercise is on screen
    Hover,          // index: the pointer is over a choice
    Click,          // index: a choice clicked
    DoubleClick,    // index: a choice double-clicked
    FirstChoice,    // Enter with nothing highlighted
    NextChoice,     // Down, Tab, Space
    PreviousChoice, // Up
    TypingChanged,  // the typing box changed
    Submit,         // the answer is given
    Verdict,        // the response was judged (flag: right)
    HintAsked,      // Show Hint
    SpokenHintAsked,
    CueAsked,       // Say Cue
    CueTimer,       // the time to say the cue by itself has come
    ShowAnswer,     // the answer is shown (index: its choice, or -1)
    NextAsked,      // Next, or a click on the message line
    End,            // the lesson ended
};

struct AttemptEvent {
    AttemptEventKind kind = AttemptEventKind::Shown;
    int index = -1;
    bool flag = false;
    bool triesUsedUp = false; // Submit, Verdict: hints used up the tries

    static AttemptEvent of(AttemptEventKind kind, int index = -1) { return {kind, index, false, false}; }
};

struct AttemptStep {
    ExerciseAttempt state;
    std::vector<AttemptEffect> effects;
};

// The one table of the exercise's steps: from where it stands and what happened, where it
// stands next and what the session does.
AttemptStep apply(const ExerciseAttempt& state, const AttemptEvent& event, const AttemptRules& rules);

const char* phaseName(AttemptPhase phase);

// The texts of the message line the steps use.
extern const char* const kContinueMessage;
extern const char* const kTryDifferentMessage;

} // namespace tutor
