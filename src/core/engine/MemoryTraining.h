#pragma once

#include <string>

#include "engine/MemoryCoverView.h"

namespace tutor {

class CueRegion;
class MessageLineRegion;
class PictureRegion;

// Memory training on the exercise screen: a reading phase with the answer area covered, then
// a recall phase with the cue covered. The prompt timer, the first key of an answer, Enter and
// a click on the instructions end the reading phase.
class MemoryTraining {
public:
    static constexpr const char* kReadingCaption = "Memory Exercise";
    static constexpr const char* kRecallCaption = "Finish the exercise from memory";

    explicit MemoryTraining(MemoryCoverView& cover);

    // Reading phase: the instruction line is kept and the answer area covered.
    void ShowMemoryInstructions(MessageLineRegion& view, const std::string& instructionLine);
    // Recall phase: the cue area covered, the answer area free. The cue stays drawn.
    void StartRecall(MessageLineRegion& view);
    // Clears the cue, then the recall phase. Repeating it changes nothing visible.
    void ClearThePrompt(MessageLineRegion& view, CueRegion& cue, PictureRegion& picture);
    // Enter pressed: starts the recall phase and returns true while the reading phase is on.
    bool enterEndsReadingPhase(MessageLineRegion& view);
    // The phase of the exercise on screen, as the steps above set it; never read from where
    // the cover happens to be, which depends on the window's size.
    bool inReadingPhase() const { return m_phase == Phase::Reading; }
    bool inRecallPhase() const { return m_phase == Phase::Recall; }

    // The text of lblMsg in the reading phase.
    static std::string readingInstructions();

    // Where the cover goes: over the answer area, from just below the cue area down to
    // answerAreaBottom (the message line), or over the cue area; always the full width.
    static ScreenRect coverRect(MemoryCoverPlace place, const ScreenRect& cueArea, int answerAreaBottom,
                                int innerWidth);

private:
    enum class Phase { None, Reading, Recall };

    MemoryCoverView& m_cover;
    std::string m_instructionLine;
    Phase m_phase = Phase::None;
};

} // namespace tutor
