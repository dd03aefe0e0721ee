/*
 * Connects the lesson session's extension calls and the screen's control events to three helpers:
 * MemoryTraining for the cover, StoryReading for the story box and WhHint. The results report goes
 * to the LessonExtensions given as results. Each method takes what its helper needs from the
 * session (its view, instruction line, WH type, answer or settings) and passes it on. Clicks on
 * the instructions and the scroll buttons do nothing once the session has ended.
 */
#include "engine/MemoryStoryWhExtensions.h"

#include "engine/ExerciseView.h"
#include "engine/LessonSession.h"

namespace tutor {

MemoryStoryWhExtensions::MemoryStoryWhExtensions(MemoryCoverView& cover, StoryView& story, WhHintView& whHint,
                                                 SystemMessages& messages, LessonExtensions& results)
    : m_memory(cover)
    , m_story(story, messages)
    , m_whHint(whHint, messages)
    , m_results(results)
{
}

void MemoryStoryWhExtensions::ShowMemoryInstructions(LessonSession& session)
{
    m_memory.ShowMemoryInstructions(session.view(), session.instructionLine());
}

void MemoryStoryWhExtensions::ClearThePrompt(LessonSession& session)
{
    // The session's single view serves as the message line, the cue region and the picture region,
    // so it is passed for all three.
    m_memory.ClearThePrompt(session.view(), session.view(), session.view());
}

bool MemoryStoryWhExtensions::enterEndsReadingPhase(LessonSession& session)
{
    return m_memory.enterEndsReadingPhase(session.view());
}

void MemoryStoryWhExtensions::StoryDisplay(LessonSession&, const std::string& story)
{
    m_story.StoryDisplay(story);
}

bool MemoryStoryWhExtensions::storyKey(LessonSession& session, EngineKey key)
{
    // Outside story mode every key is reported as unhandled, and the story is not touched.
    if (!session.storyMode())
        return false;
    return m_story.storyKey(key);
}

void MemoryStoryWhExtensions::wh_Hint(LessonSession& session, int level)
{
    // The WH type and answer are read from the session at each call, so a hint always matches the
    // current item.
    m_whHint.wh_Hint(level, session.CurrentWhType(), session.answer());
}

void MemoryStoryWhExtensions::ShowLessonResults(LessonSession& session)
{
    m_results.ShowLessonResults(session);
}

void MemoryStoryWhExtensions::onMemoryInstructionsClicked(LessonSession& session)
{
    // Only the reading phase has instructions to click; later clicks keep the message line.
    if (session.ended() || !m_memory.inReadingPhase())
        return;
    m_memory.StartRecall(session.view());
}

void MemoryStoryWhExtensions::onScrollClicked(LessonSession& session, int index)
{
    if (session.ended() || !session.storyMode())
        return;
    // Index 1 is the down button and scrolls one page forward; any other index scrolls one page
    // back.
    m_story.ScrollPages(index == 1 ? +1 : -1);
}

void MemoryStoryWhExtensions::onStoryFontChosen(LessonSession& session, const std::string& name, int size)
{
    m_story.fontChosen(session.context().settings, name, size);
}

} // namespace tutor
