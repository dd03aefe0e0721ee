#pragma once

#include <string>

#include "engine/WhQuestions.h"

namespace tutor {

// What the main-menu presenter asks of the screen. Every call sets what the screen shows; a
// screen must not report these changes back to the presenter as the user's clicks.
class MainMenuView {
public:
    virtual ~MainMenuView() = default;

    // The lesson button shown selected, 1 upward.
    virtual void selectLesson(int button) = 0;
    // The question types shown checked (slots 1..6).
    virtual void checkWhTypes(const WhQuestions::TypeFlags& checked) = 0;
    virtual void checkRandomOrder(bool on) = 0;
    // The "Old Hints" item shown checked: 0 none, 1 Hint button, 2 always the first letter.
    virtual void checkHintsSetting(int item) = 0;
    // The line that tells the user what to do next.
    virtual void showNextStep(const std::string& text) = 0;
    // START LESSON drawn in the colour that says "press me now", or plain.
    virtual void emphasiseStart(bool on) = 0;
};

} // namespace tutor
