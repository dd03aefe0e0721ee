/*
 * Finds the first case-sensitive match of text in the story and selects it through the callback,
 * placing the caret past the match before the selection starts.
 */
#include "engine/StorySearch.h"

namespace tutor {

bool HighlightSearchText(const std::string& story, const std::string& text,
                         const std::function<void(int start, int length)>& select)
{
    if (text.empty())
        return false;
    const auto p = story.find(text);
    if (p == std::string::npos)
        return false;
    const int start = static_cast<int>(p);
    const int length = static_cast<int>(text.size());
    select(start + length, 0);
    select(start, length);
    return true;
}

} // namespace tutor
