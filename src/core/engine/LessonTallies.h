#pragma once

#include <array>
#include <vector>

#include "diagnosis/TypedErrors.h"

namespace tutor {

// What the results report reads about one lesson. Reset when a lesson is loaded.
struct LessonTallies {
    int ExercisesAnswered = 0;
    int ExercisesSkipped = 0;
    std::array<int, 5> CorrectAfterTries{}; // slots 1..4; 4 = fourth try or later
    int ExercisesWithSpokenCue = 0;
    int ExercisesWithSpokenAnswer = 0;
    int WrittenHintsGiven = 0;
    int SpokenHintsGiven = 0;
    std::vector<TypedError> typedErrors; // each typed answer judged wrong, in order
};

} // namespace tutor
