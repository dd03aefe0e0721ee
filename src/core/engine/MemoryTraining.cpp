/*
 * Runs the two phases of a memory exercise. ShowMemoryInstructions starts reading with the answer
 * area covered, and StartRecall moves the cover onto the cue. m_phase, not the cover's position,
 * records the phase. ClearThePrompt and enterEndsReadingPhase read it so that a repeat call does
 * not restart the recall phase.
 */
#include "engine/MemoryTraining.h"

#include <algorithm>

#include "base/Text.h"
#include "engine/ExerciseView.h"
#include "engine/MemoryCoverView.h"

namespace tutor {

MemoryTraining::MemoryTraining(MemoryCoverView& cover)
    : m_cover(cover)
{
}

std::string MemoryTraining::readingInstructions()
{
    return "\r\n\r\n\r\nWhen ready,\r\nclick here or press the <Enter> or <Space Bar> key";
}

ScreenRect MemoryTraining::coverRect(MemoryCoverPlace place, const ScreenRect& cueArea, int answerAreaBottom,
                                     int innerWidth)
{
    switch (place) {
    case MemoryCoverPlace::AnswerArea: {
        // The answer cover starts one unit below the cue area. With a cue top of 10, a height of
        // 40 and answerAreaBottom 200, it starts at 51 and is 149 high; a bottom above the start
        // gives height 0.
        const int top = cueArea.top + cueArea.height + 1;
        return {0, top, innerWidth, std::max(0, answerAreaBottom - top)};
    }
    case MemoryCoverPlace::CueArea:
        return {0, cueArea.top, innerWidth, cueArea.height};
    }
    return {};
}

void MemoryTraining::ShowMemoryInstructions(MessageLineRegion& view, const std::string& instructionLine)
{
    // The line is trimmed once here, and both phase messages reuse it.
    m_instructionLine = std::string(trimSpaces(instructionLine));
    m_phase = Phase::Reading;
    view.setUserMessage("From memory you will: " + m_instructionLine);
    m_cover.showMemoryCover(MemoryCoverPlace::AnswerArea, kReadingCaption, readingInstructions());
}

void MemoryTraining::StartRecall(MessageLineRegion& view)
{
    m_phase = Phase::Recall;
    view.setUserMessage("From memory: " + m_instructionLine);
    m_cover.showMemoryCover(MemoryCoverPlace::CueArea, kRecallCaption, "");
}

void MemoryTraining::ClearThePrompt(MessageLineRegion& view, CueRegion& cue, PictureRegion& picture)
{
    cue.clearCueText();
    picture.clearPicture();
    // A repeat firing of the prompt timer must not overwrite feedback in the message line.
    if (inRecallPhase())
        return;
    StartRecall(view);
}

bool MemoryTraining::enterEndsReadingPhase(MessageLineRegion& view)
{
    // Once recall has begun, Enter is no longer taken by this class and goes to the answer.
    if (!inReadingPhase())
        return false;
    StartRecall(view);
    return true;
}

} // namespace tutor
