#pragma once

#include <string>

class QWidget;

namespace tutor::ui {

class StoryTextBox;

// mnuFont of story lessons: the system font dialog, preset with the story box's font.
class StoryFontMenu {
public:
    struct Choice {
        std::string name;
        int size = 0;
    };
    // False when the dialog was cancelled.
    static bool ask(QWidget* parent, const StoryTextBox& box, Choice& chosen);
};

} // namespace tutor::ui
