#pragma once

namespace tutor {

class LessonSettings;
class MessageBoxes;
struct UserOptions;

// Asks for a new placeholder character (menu of the main menu and of the exercise screen):
// the answer is trimmed and its first character kept and stored under "Options"/"Hint
// Placeholder". An empty answer or Cancel changes nothing. True when it changed.
bool ChangeHintPlaceholder(MessageBoxes& boxes, UserOptions& options, LessonSettings& settings);

} // namespace tutor
