/*
 * Decides whether a response is right and, from the attempt state alone, what follows the verdict:
 * praise with a tally slot, another try, or revealing the answer.
 */
#include "engine/Judging.h"

#include <algorithm>

#include "engine/LessonSessionText.h"

namespace tutor {

using sessiontext::lowerCase;
using sessiontext::trim;

bool judgeResponse(const ExerciseTexts& exercise, ResponseMode mode, const std::string& response)
{
    if (mode == ResponseMode::Choices)
        return response == exercise.answer;
    const std::string typed = lowerCase(trim(response));
    if (typed.empty())
        return false;
    if (typed == lowerCase(trim(exercise.answer)))
        return true;
    // Accepted alternatives sit in extraTexts slots 1 to 15; empty slots are passed over, so a
    // blank slot never matches.
    for (int i = 1; i <= 15; ++i) {
        const std::string extra = lowerCase(trim(exercise.extraTexts[static_cast<std::size_t>(i)]));
        if (!extra.empty() && extra == typed)
            return true;
    }
    return false;
}

NextStep nextStep(const AttemptState& state, bool correct)
{
    NextStep step;
    const bool choices = state.mode == ResponseMode::Choices;
    if (correct) {
        int tries = state.attempt;
        // Right only once the choices came to help with a typed lesson.
        if (choices && state.lessonMode == ResponseMode::Typed)
            tries += 4;
        step.action = AfterAnswer::Praise;
        // Example: a typed lesson answered right from the choices at attempt 1 gives tries 5,
        // clamped to slot 4, and counts as right after a miss.
        step.tallySlot = std::clamp(tries, 1, 4);
        step.rightAfterMiss = tries > 1;
        return step;
    }
    // Example: a typed answer wrong at attempt 3 gets another try (3 < 4); a choice wrong at
    // attempt 2 is revealed (2 < 2 fails) with a 500 ms pause.
    if (state.attempt < (choices ? kTriesWithChoices : kTypedTries)) {
        step.action = AfterAnswer::TryAgain;
        step.nextWrittenHint = !choices && state.writtenHintsOn;
        return step;
    }
    step.action = AfterAnswer::Reveal;
    step.wrongFeedback = !state.triesUsedUp;
    step.missedWord = !state.triesUsedUp;
    step.pauseMs = choices ? 500 : 250;
    return step;
}

} // namespace tutor
