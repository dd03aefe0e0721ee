/*
 * Bundles memory training, story reading and the WH hint into one object that serves all three
 * session ports. Each port call is passed to the matching member, along with the screen regions
 * that member needs. The handlers for the screen's own controls first read the session's snapshot,
 * and do nothing once the lesson has ended.
 */
#include "engine/MemoryStoryWh.h"

#include "engine/ExerciseView.h"
#include "engine/LessonSession.h"

namespace tutor {

// Members are built in their declared order. Story reading and the WH hint also take the message
// sink, while memory training takes only the cover.
MemoryStoryWh::MemoryStoryWh(Regions regions, MemoryCoverView& cover, StoryView& story, WhHintView& whHint,
                             SystemMessages& messages, LessonSettings& settings)
    : m_regions(regions)
    , m_settings(settings)
    , m_memory(cover)
    , m_story(story, messages)
    , m_whHint(whHint, messages)
{
}

void MemoryStoryWh::startReading(const std::string& instructionLine)
{
    m_memory.ShowMemoryInstructions(m_regions.message, instructionLine);
}

void MemoryStoryWh::clearPrompt()
{
    m_memory.ClearThePrompt(m_regions.message, m_regions.cue, m_regions.picture);
}

// When this returns true, the session's onKey stops, so that Enter does nothing else.
bool MemoryStoryWh::enterEndsReadingPhase()
{
    return m_memory.enterEndsReadingPhase(m_regions.message);
}

void MemoryStoryWh::showStory(const std::string& story)
{
    m_story.StoryDisplay(story);
}

bool MemoryStoryWh::storyKey(EngineKey key)
{
    return m_story.storyKey(key);
}

std::string MemoryStoryWh::sentenceAtCursor() const
{
    return m_story.sentenceAtCursor();
}

void MemoryStoryWh::showWhHint(int level, int whType, const std::string& answer)
{
    m_whHint.wh_Hint(level, whType, answer);
}

void MemoryStoryWh::onMemoryInstructionsClicked(const LessonSession& session)
{
    // Only the reading phase has instructions to click; later clicks keep the message line.
    if (session.snapshot().ended || !m_memory.inReadingPhase())
        return;
    m_memory.StartRecall(m_regions.message);
}

void MemoryStoryWh::onScrollClicked(const LessonSession& session, int index)
{
    const SessionSnapshot now = session.snapshot();
    if (now.ended || !now.storyMode)
        return;
    // Index 1 moves one page down and any other index one page up.
    m_story.ScrollPages(index == 1 ? +1 : -1);
}

void MemoryStoryWh::onStoryFontChosen(const std::string& name, int size)
{
    // The settings handle goes with the font, so the font can be read or written there.
    m_story.fontChosen(m_settings, name, size);
}

} // namespace tutor
