#pragma once

#include <string>

namespace tutor {

// The response box and the option-string message box, as the lesson engine needs them.
// Both wait modally: timers keep running (and may call back into the session) meanwhile.
class FeedbackPort {
public:
    virtual ~FeedbackPort() = default;
    // Shows the text with the sound of the kind ("RIGHT", "WRONG", "TRYAGAIN", "ATTENTION")
    // and returns when the box has closed itself after the given time (or was dismissed).
    virtual void ShowFeedback(const std::string& text, int milliseconds, const std::string& kind,
                              bool flag) = 0;
    // The option-string message box; returns the message-box result (0 none, 1 OK, 2 Cancel).
    virtual int Bmsg_Display(const std::string& text, const std::string& options, const std::string& title) = 0;
};

} // namespace tutor
