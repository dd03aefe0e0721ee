#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "diagnosis/TypedErrors.h"

#include "app/ModuleProfile.h"

namespace tutor {

// What the results report reads: the tallies the exercise screen kept during the lesson
// and the options that were in force. The exercise screen fills it when the lesson ends.
struct LessonResults {
    // Tallies.
    int ExercisesAnswered = 0; // presented and tried, plus skipped
    int ExercisesSkipped = 0;
    std::array<int, 5> CorrectAfterTries{}; // slots 1..4 used: 1st, 2nd, 3rd, later try
    int ExercisesWithSpokenCue = 0;
    int ExercisesWithSpokenAnswer = 0;
    int WrittenHintsGiven = 0;
    std::string WordsMissed;         // comma-separated
    std::string WordsRightAfterMiss; // comma-separated
    std::vector<TypedError> typedErrors; // typed answers judged wrong, in order

    // Hints: the short name (HintName) of the hint code of each VisualHint step 0..3.
    std::array<std::string, 4> visualHintNames{};
    bool WrittenHintsOn = false;
    int ChoicesType = 0; // 1 multiple choice, 0 typed answer
    int ChoiceCount = 0;

    // Options in force.
    int TimeToDisplayPrompt = -1; // -1 off, 0 until the patient is ready, N seconds
    bool randomQuestionOrder = true;
    bool hideVisualCue = false;
    bool playSentenceCueAutomatically = false;
    bool gPlus = false;
    ModuleProfile module; // which sections the report has

    std::string lessonTitle;
    std::string clientName; // the statistics screen fills it from the selected client
};

} // namespace tutor
