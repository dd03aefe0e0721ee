#pragma once

#include <string>

#include "engine/MemoryTraining.h"
#include "engine/SessionPorts.h"
#include "engine/StoryReading.h"
#include "engine/WhHint.h"

namespace tutor {

class CueRegion;
class LessonSession;
class LessonSettings;
class MemoryCoverView;
class MessageLineRegion;
class PictureRegion;
class StoryView;
class SystemMessages;
class WhHintView;

// Memory practice, story reading and the WH hint picture of the exercise screen, as the
// session's ports, with the events of their own controls.
class MemoryStoryWh final : public MemoryPracticePort, public StoryPort, public WhHintPort {
public:
    struct Regions {
        MessageLineRegion& message;
        CueRegion& cue;
        PictureRegion& picture;
    };

    MemoryStoryWh(Regions regions, MemoryCoverView& cover, StoryView& story, WhHintView& whHint,
                  SystemMessages& messages, LessonSettings& settings);

    // MemoryPracticePort
    void startReading(const std::string& instructionLine) override;
    void clearPrompt() override;
    bool enterEndsReadingPhase() override;
    // StoryPort
    void showStory(const std::string& story) override;
    bool storyKey(EngineKey key) override;
    std::string sentenceAtCursor() const override;
    // WhHintPort
    void showWhHint(int level, int whType, const std::string& answer) override;

    // Events of the screen's own controls; the session only says whether the lesson is on.
    void onMemoryInstructionsClicked(const LessonSession& session); // lblMsg
    void onScrollClicked(const LessonSession& session, int index);  // cmdScroll(0) up, (1) down
    void onStoryFontChosen(const std::string& name, int size);      // mnuFont

    MemoryTraining& memory() { return m_memory; }
    StoryReading& story() { return m_story; }

private:
    Regions m_regions;
    LessonSettings& m_settings;
    MemoryTraining m_memory;
    StoryReading m_story;
    WhHint m_whHint;
};

} // namespace tutor
