#include "engine/StoryCursor.h"

#include <algorithm>
#include <utility>

namespace tutor {

namespace {

bool isBreak(char c)
{
    return c == ' ' || c == '\r';
}

} // namespace

StoryCursor::StoryCursor(std::string story)
    : m_story(std::move(story))
{
}

bool StoryCursor::IsWordChar(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 48 && u <= 57) || (u >= 65 && u <= 91) || (u >= 97 && u <= 122);
}

int StoryCursor::NextBreak(int p) const
{
    const int n = length();
    if (p < 0)
        p = 0;
    // First break at or after p (0-based), or the end of the story.
    int m = n;
    for (int i = p; i < n; ++i) {
        if (isBreak(m_story[static_cast<std::size_t>(i)])) {
            m = i;
            break;
        }
    }
    // The highlight runs up to the character before the next word. The walk starts after
    // the break, so a story without final punctuation highlights its last word whole.
    for (int i = m + 1; i < n; ++i)
        if (IsWordChar(m_story[static_cast<std::size_t>(i)]))
            return i - 1;
    return n - 1;
}

int StoryCursor::PreviousBreak(int selectionStart) const
{
    int i = std::min(selectionStart, length()) - 1;
    while (i >= 0 && !IsWordChar(m_story[static_cast<std::size_t>(i)]))
        --i;
    while (i >= 0 && !isBreak(m_story[static_cast<std::size_t>(i)]))
        --i;
    return i >= 0 ? i + 1 : 0;
}

std::optional<StorySelection> StoryCursor::CursorNext(StorySelection current) const
{
    const int p = current.start + current.length;
    if (p >= length())
        return std::nullopt;
    const int e = NextBreak(p);
    return StorySelection{p, e - p + 1};
}

std::optional<StorySelection> StoryCursor::CursorBack(StorySelection current) const
{
    int s = PreviousBreak(current.start);
    if (s == 1)
        s = 0;
    // After a paragraph break the word starts past its line feed.
    if (s < length() && m_story[static_cast<std::size_t>(s)] == '\n')
        ++s;
    if (s >= length())
        return std::nullopt;
    const int e = NextBreak(s);
    return StorySelection{s, e - s + 1};
}

} // namespace tutor
