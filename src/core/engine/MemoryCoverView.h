#pragma once

#include <string>

namespace tutor {

// A rectangle on the exercise screen, in pixels of its client area.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// What the memory-training cover hides.
enum class MemoryCoverPlace {
    AnswerArea, // reading phase
    CueArea,    // recall phase
};

// The memory-training cover (pnlHideQuestion with its instructions lblMsg). The screen
// places it with MemoryTraining::coverRect, again whenever its layout changes.
class MemoryCoverView {
public:
    virtual ~MemoryCoverView() = default;

    virtual ScreenRect cueAreaRect() const = 0; // pnlDisplayBox

    // Places and shows the cover with its caption and instructions.
    virtual void showMemoryCover(MemoryCoverPlace place, const std::string& caption,
                                 const std::string& instructions) = 0;
    virtual bool memoryCoverVisible() const = 0;
    virtual int memoryCoverTop() const = 0;
};

} // namespace tutor
