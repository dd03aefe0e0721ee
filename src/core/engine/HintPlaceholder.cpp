/*
 * Asks for a new hint placeholder, keeps the first non-blank character of the answer, and stores
 * it both in the live options and in the saved settings.
 */
#include "engine/HintPlaceholder.h"

#include <string>

#include "app/MessageBoxes.h"
#include "app/UserOptions.h"
#include "engine/LessonSettings.h"

namespace tutor {

bool ChangeHintPlaceholder(MessageBoxes& boxes, UserOptions& options, LessonSettings& settings)
{
    // The box opens with "." already filled in as the suggested answer.
    std::string answer = ".";
    if (!boxes.ask("You can choose any Place Holder character for user Hints\n"
                   "Please enter a  new Placeholder character\n"
                   "Suggestions:  .  -  _  * ~",
                   "Change Hint placeholder character", answer))
        return false;
    // Leading blanks and tabs are skipped, so an answer of " *" stores "*"; an answer of only
    // blanks changes nothing.
    const auto first = answer.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    options.hintPlaceholder = answer.substr(first, 1);
    settings.save("Options", "Hint Placeholder", options.hintPlaceholder);
    return true;
}

} // namespace tutor
