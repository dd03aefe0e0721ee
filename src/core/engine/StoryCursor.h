#pragma once

#include <optional>
#include <string>

namespace tutor {

// A selection in the story box: 0-based start and length.
struct StorySelection {
    int start = 0;
    int length = 0;
    bool operator==(const StorySelection&) const = default;
};

// The word-by-word reading cursor over a story. A word ends at a break (a space or CR);
// a highlight holds the word with the spaces and punctuation after it.
class StoryCursor {
public:
    explicit StoryCursor(std::string story);

    // Digits, A-Z, a-z and "[".
    static bool IsWordChar(char c);

    // 0-based index of the last character to highlight for the word that starts after p.
    int NextBreak(int p) const;
    // 1-based position of the break before the word ahead of selectionStart, or 0.
    int PreviousBreak(int selectionStart) const;

    // The highlight after the current one, or nothing at the end. An empty selection at the
    // start is the untouched story: the first step highlights the first word.
    std::optional<StorySelection> CursorNext(StorySelection current) const;
    // The highlight of the word before the current one, or nothing.
    std::optional<StorySelection> CursorBack(StorySelection current) const;

    const std::string& text() const { return m_story; }
    int length() const { return static_cast<int>(m_story.size()); }

private:
    std::string m_story;
};

} // namespace tutor
