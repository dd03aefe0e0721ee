/*
 * Gives the default behaviour of the extension hooks: the memory phases only change the message
 * line and clear the cue, story text is converted and shown, and story keys, the WH hint and the
 * results report do nothing.
 */
#include "engine/LessonExtensions.h"

#include "engine/ExerciseView.h"
#include "engine/LessonSession.h"

namespace tutor {

// Without the memory-training piece the reading phase is only a changed message line, and
// the recall phase clears the cue.
void LessonExtensions::ShowMemoryInstructions(LessonSession& session)
{
    session.view().setUserMessage("From memory you will: " + session.instructionLine());
}

void LessonExtensions::ClearThePrompt(LessonSession& session)
{
    session.view().clearCueText();
    session.view().clearPicture();
    session.view().setUserMessage("From memory: " + session.instructionLine());
}

// Enter never ends a reading phase here, so it always goes on to its ordinary handling.
bool LessonExtensions::enterEndsReadingPhase(LessonSession&)
{
    return false;
}

void LessonExtensions::StoryDisplay(LessonSession& session, const std::string& story)
{
    // Example: "a<p>b~c" becomes "a", CR LF, "b c"; the index jumps two more places so the whole
    // three-character tag is consumed.
    std::string text;
    text.reserve(story.size());
    for (std::size_t i = 0; i < story.size(); ++i) {
        if (story.compare(i, 3, "<P>") == 0 || story.compare(i, 3, "<p>") == 0) {
            text += "\r\n";
            i += 2;
        } else if (story[i] == '~') {
            text += ' ';
        } else {
            text += story[i];
        }
    }
    session.view().setStoryText(text);
}

// Every key is reported as not handled.
bool LessonExtensions::storyKey(LessonSession&, EngineKey)
{
    return false;
}

void LessonExtensions::wh_Hint(LessonSession&, int) {}

void LessonExtensions::ShowLessonResults(LessonSession&) {}

} // namespace tutor
