#pragma once

#include <string>

#include "engine/LessonExtensions.h"
#include "engine/MemoryTraining.h"
#include "engine/StoryReading.h"
#include "engine/WhHint.h"

namespace tutor {

class MemoryCoverView;
class StoryView;
class SystemMessages;
class WhHintView;

// Memory training, story reading and the WH hint for the exercise screen. The results
// report is left to the extensions given as `results`.
class MemoryStoryWhExtensions : public LessonExtensions {
public:
    MemoryStoryWhExtensions(MemoryCoverView& cover, StoryView& story, WhHintView& whHint, SystemMessages& messages,
                            LessonExtensions& results);

    void ShowMemoryInstructions(LessonSession& session) override;
    void ClearThePrompt(LessonSession& session) override;
    bool enterEndsReadingPhase(LessonSession& session) override;
    void StoryDisplay(LessonSession& session, const std::string& story) override;
    bool storyKey(LessonSession& session, EngineKey key) override;
    void wh_Hint(LessonSession& session, int level) override;
    void ShowLessonResults(LessonSession& session) override;

    // Events of the screen's own controls.
    void onMemoryInstructionsClicked(LessonSession& session); // lblMsg
    void onScrollClicked(LessonSession& session, int index);  // cmdScroll(0) up, (1) down
    void onStoryFontChosen(LessonSession& session, const std::string& name, int size); // mnuFont

    MemoryTraining& memory() { return m_memory; }
    StoryReading& story() { return m_story; }

private:
    MemoryTraining m_memory;
    StoryReading m_story;
    WhHint m_whHint;
    LessonExtensions& m_results;
};

} // namespace tutor
