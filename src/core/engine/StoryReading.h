#pragma once

#include <string>

#include "engine/EngineKey.h"
#include "engine/StoryCursor.h"

namespace tutor {

class LessonSettings;
class StoryView;
class SystemMessages;

// Story reading on the exercise screen: the story in its box, the reading cursor that
// highlights one word at a time, page scrolling, the passage found after a wrong answer and
// the story font.
class StoryReading {
public:
    StoryReading(StoryView& view, SystemMessages& messages);

    // Shows a story (cut to its limit) with the cursor untouched.
    void StoryDisplay(const std::string& story);
    // False at the end of the story.
    bool CursorNext();
    void CursorBack();
    // -1 a page up, +1 a page down.
    void ScrollPages(int pages);
    // Selects the first occurrence of text in the story; false (selection kept) when absent.
    bool HighlightSearchText(const std::string& text);
    // Arrow, Z, F11 and page keys; true when the key was a story key.
    bool storyKey(EngineKey key);
    // A font chosen from the menu: applied now and kept for the next lesson.
    void fontChosen(LessonSettings& settings, const std::string& name, int size);

    const StoryCursor& cursor() const { return m_cursor; }
    // The sentence that holds the highlighted word; empty before the cursor has moved.
    std::string sentenceAtCursor() const;

private:
    StoryView& m_view;
    SystemMessages& m_messages;
    StoryCursor m_cursor{std::string()};
    double m_lineHeight = 0;
};

} // namespace tutor
