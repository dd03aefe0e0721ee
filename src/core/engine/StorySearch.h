#pragma once

#include <functional>
#include <string>

namespace tutor {

// Selects the first occurrence of text (letter case minded) in the story: the caret goes past
// its end first so the box scrolls the whole passage into view, then the passage is selected.
// select(start, length) takes 0-based byte offsets into story. False, and nothing selected,
// when text is empty or not in the story.
bool HighlightSearchText(const std::string& story, const std::string& text,
                         const std::function<void(int start, int length)>& select);

} // namespace tutor
