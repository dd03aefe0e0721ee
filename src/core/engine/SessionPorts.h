#pragma once

#include <string>

#include "engine/EngineKey.h"
#include "engine/LessonTallies.h"

namespace tutor {

class CueRegion;
class MessageLineRegion;
class PictureRegion;
class StoryRegion;

// Memory practice: the cue is read first, then the exercise is finished from memory.
class MemoryPracticePort {
public:
    virtual ~MemoryPracticePort() = default;
    // The reading phase begins (before the cue is drawn).
    virtual void startReading(const std::string& instructionLine) = 0;
    // The prompt timer fired, or the patient started answering.
    virtual void clearPrompt() = 0;
    // Enter pressed: true when it ended the reading phase and must do nothing else.
    virtual bool enterEndsReadingPhase() = 0;
};

// Story reading: the story text beside the questions, and its keys.
class StoryPort {
public:
    virtual ~StoryPort() = default;
    virtual void showStory(const std::string& story) = 0;
    // Arrows, Z, F11 and the page keys; true when handled.
    virtual bool storyKey(EngineKey key) = 0;
    // The sentence at the reading cursor (empty: none, or the cursor is untouched).
    virtual std::string sentenceAtCursor() const { return {}; }
};

// The WH hint picture: level bit 1 shows hint A, bit 2 hint B; level 0 hides it.
class WhHintPort {
public:
    virtual ~WhHintPort() = default;
    virtual void showWhHint(int level, int whType, const std::string& answer) = 0;
};

// What the results report needs from the lesson.
struct LessonSummary {
    LessonTallies tallies;
    bool writtenHintsOn = false;
    int choicesType = 1;
    int choiceCount = 4;
    std::string lessonTitle;
    // What happened, whatever the option said: some kinds always shuffle, others never.
    bool shuffled = false;
};

// The results report at the end of a lesson and from the menu.
class LessonResultsPort {
public:
    virtual ~LessonResultsPort() = default;
    virtual void showLessonResults(const LessonSummary& summary) = 0;
};

// The pieces a lesson session can be given; a missing one keeps the lesson playable.
struct SessionPorts {
    MemoryPracticePort* memory = nullptr; // default: only the message line changes
    StoryPort* story = nullptr;           // default: the story as plain text, no story keys
    WhHintPort* whHint = nullptr;         // default: no hint picture
    LessonResultsPort* results = nullptr; // default: no report
};

// Memory practice without its cover: the message line says what to do, and the recall
// phase clears the cue.
class PlainMemoryPractice final : public MemoryPracticePort {
public:
    PlainMemoryPractice(MessageLineRegion& message, CueRegion& cue, PictureRegion& picture);
    void startReading(const std::string& instructionLine) override;
    void clearPrompt() override;
    bool enterEndsReadingPhase() override { return false; }

private:
    MessageLineRegion& m_message;
    CueRegion& m_cue;
    PictureRegion& m_picture;
    std::string m_instructionLine;
};

// The story as plain text in the story box (paragraph marks become line breaks).
class PlainStory final : public StoryPort {
public:
    explicit PlainStory(StoryRegion& story);
    void showStory(const std::string& story) override;
    bool storyKey(EngineKey) override { return false; }

private:
    StoryRegion& m_story;
};

} // namespace tutor
