#pragma once

#include <string>

#include "engine/ExerciseType.h"
#include "engine/TrialEvents.h"

namespace tutor {

// Whether a response answers the exercise. A choice must be the answer as shown; a typed
// answer is right when it is the answer or one of the other accepted answers, ignoring
// letter case and blanks at either end. Nothing typed is never right.
bool judgeResponse(const ExerciseTexts& exercise, ResponseMode mode, const std::string& response);

// Tries before the answer is shown.
constexpr int kTriesWithChoices = 2;
constexpr int kTypedTries = 4;

// Where an exercise stands when an answer has been judged.
struct AttemptState {
    ResponseMode mode = ResponseMode::Choices;       // how it is answered on screen
    ResponseMode lessonMode = ResponseMode::Choices; // how the lesson asks for answers
    int attempt = 1;              // attempts counted, this one included
    bool triesUsedUp = false;     // the answer is shown because hints used up the tries
    bool writtenHintsOn = false;
};

enum class AfterAnswer {
    Praise,   // right: praise, then the next exercise
    TryAgain, // wrong: another try
    Reveal,   // wrong at the last try: the answer is shown, a key moves on
};

struct NextStep {
    AfterAnswer action = AfterAnswer::TryAgain;
    int tallySlot = 0;             // Praise: the "right after N tries" slot (1..4)
    bool rightAfterMiss = false;   // Praise: right, but not at the first try
    bool nextWrittenHint = false;  // TryAgain: a typed answer gets the next written hint
    bool wrongFeedback = true;     // Reveal: the patient hears that the answer was wrong
    bool missedWord = false;       // Reveal: the answer goes on the missed-word list
    int pauseMs = 0;               // Reveal: the pause before a key moves on
};

// The next step after a verdict, from the attempt state alone.
NextStep nextStep(const AttemptState& state, bool correct);

} // namespace tutor
