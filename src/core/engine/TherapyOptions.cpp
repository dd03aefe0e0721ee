/*
 * Converts between the stored options and the positions and ticks the therapy options screen
 * edits. On the way in, stored values are clamped into the ranges the screen's lists offer. It
 * also builds the entries of the seconds list and the hint list, and settles the clash between
 * hiding the cue and setting a memory time.
 */
#include "engine/TherapyOptions.h"

#include <algorithm>

#include "app/AppState.h"
#include "app/UserOptions.h"
#include "engine/HintRules.h"

namespace tutor {

TherapyOptions TherapyOptions::from(const UserOptions& options, const AppState& app)
{
    TherapyOptions t;
    for (int i = 0; i < 4; ++i)
        t.visualHint[static_cast<std::size_t>(i)] = std::clamp<int>(app.visualHintOrder[static_cast<std::size_t>(i)], 0, 4);
    // Stored values are shifted by one to give list positions: -1 gives 0 "Always", 0 gives 1
    // "until the user begins typing", and 5 gives 6 "for no more than 5 seconds". 91 is the last
    // entry, 90 seconds.
    t.secondsPosition = std::clamp<int>(options.timeToDisplayPrompt + 1, 0, 91);
    // A stored count outside 2..4 falls back to 4.
    t.choices = options.choicesInMultipleChoice >= 2 && options.choicesInMultipleChoice <= 4
                    ? options.choicesInMultipleChoice
                    : 4;
    t.randomOrder = options.randomQuestionOrder;
    t.exerciseLimit = std::clamp<int>(options.giExcerciseLimit, 0, 100);
    t.exerciseRepeat = std::clamp<int>(options.giExcerciseRepeat, 0, 10);
    t.hideVisualCue = options.gHideVisualCue;
    t.autoPlaySentenceCue = options.playSentenceCueAutomatically;
    return t;
}

void TherapyOptions::applyTo(UserOptions& options, AppState& app) const
{
    for (int i = 0; i < 4; ++i)
        if (visualHint[static_cast<std::size_t>(i)] >= 0)
            app.visualHintOrder[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(visualHint[static_cast<std::size_t>(i)]);
    // Undoes the shift by one made in from().
    options.timeToDisplayPrompt = static_cast<std::int16_t>(secondsPosition - 1);
    options.choicesInMultipleChoice = static_cast<std::int16_t>(choices);
    options.randomQuestionOrder = randomOrder;
    options.giExcerciseLimit = static_cast<std::int16_t>(exerciseLimit);
    options.giExcerciseRepeat = static_cast<std::int16_t>(exerciseRepeat);
    options.playSentenceCueAutomatically = autoPlaySentenceCue;
    options.gHideVisualCue = hideVisualCue;
}

bool TherapyOptions::resolveMemoryConflict()
{
    // Any position other than "Always" counts as a memory time.
    if (secondsPosition >= 1 && hideVisualCue) {
        secondsPosition = 0;
        hideVisualCue = false;
        return true;
    }
    return false;
}

std::vector<std::string> TherapyOptions::secondsEntries()
{
    std::vector<std::string> entries = {"Always   [CLICK HERE TO CHANGE]", "until the user begins typing"};
    // With the two fixed entries first, these fill positions 2..91.
    for (int n = 1; n <= 90; ++n)
        entries.push_back("for no more than " + std::to_string(n) + " seconds");
    return entries;
}

std::vector<std::string> TherapyOptions::hintEntries()
{
    std::vector<std::string> entries;
    for (int code = 0; code <= 4; ++code)
        entries.push_back(hintLongName(code));
    return entries;
}

} // namespace tutor
