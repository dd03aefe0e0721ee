#pragma once

#include <string>

namespace tutor {

// The story box (txtDisplay) as the reading cursor and the page keys see it. Positions are
// 0-based byte offsets into the text last set.
class StoryView {
public:
    virtual ~StoryView() = default;

    virtual void setStoryText(const std::string& text) = 0;
    virtual std::string storyText() const = 0;
    virtual int selectionStart() const = 0;
    virtual int selectionLength() const = 0;
    // Selects (length 0: only places the caret) and scrolls the caret into view.
    virtual void selectStoryText(int start, int length) = 0;

    // Height of the visible text area, and of one line of "W" in the box's font (pixels).
    virtual double storyBoxHeight() const = 0;
    virtual double measureLineHeight() = 0;
    // Scrolls by whole lines (negative: up) and keeps the keyboard focus where it was.
    // False when the box could not scroll.
    virtual bool scrollLines(int lines) = 0;

    // The box's font, and a new one (empty name or size 0: keep that part).
    virtual std::string storyFontName() const = 0;
    virtual int storyFontSize() const = 0;
    virtual void setStoryFont(const std::string& name, int size) = 0;
};

} // namespace tutor
