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

// The memory-training cover (pnlHideQuestion with its instructions lblMsg) and the
// controls it is placed against.
class MemoryCoverView {
public:
    virtual ~MemoryCoverView() = default;

    virtual ScreenRect cueAreaRect() const = 0;   // pnlDisplayBox
    virtual int userMessageTop() const = 0;       // pnlUserMessage
    virtual int innerWidth() const = 0;           // the screen's client width

    // Places and shows the cover with its caption and instructions.
    virtual void showMemoryCover(const ScreenRect& where, const std::string& caption,
                                 const std::string& instructions) = 0;
    virtual bool memoryCoverVisible() const = 0;
    virtual int memoryCoverTop() const = 0;
};

} // namespace tutor
