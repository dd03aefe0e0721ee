#pragma once

#include <string>

#include "engine/EngineKey.h"

namespace tutor {

class LessonSession;

// The parts of the exercise screen built on top of the session: memory training, story
// reading, the WH hint picture and the results report. The defaults below keep a lesson
// playable without them (see LessonExtensions.cpp); a fuller piece overrides what it owns.
class LessonExtensions {
public:
    virtual ~LessonExtensions() = default;

    // Memory training: reading phase begins (DisplayPrompt, before the cue is drawn).
    virtual void ShowMemoryInstructions(LessonSession& session);
    // Memory training: the prompt timer fired, or the patient started answering.
    virtual void ClearThePrompt(LessonSession& session);
    // Enter pressed: true when it ended a reading phase and must do nothing else.
    virtual bool enterEndsReadingPhase(LessonSession& session);

    // Story reading: show the story text of the exercise.
    virtual void StoryDisplay(LessonSession& session, const std::string& story);
    // Story reading keys (arrows, Z, F11, page keys); true when handled.
    virtual bool storyKey(LessonSession& session, EngineKey key);

    // WH lessons: the hint picture (level bit 1: hint A, bit 2: hint B); hidden with level 0.
    virtual void wh_Hint(LessonSession& session, int level);

    // The results report at the end of a lesson and from the menu.
    virtual void ShowLessonResults(LessonSession& session);
};

} // namespace tutor
