/*
 * Fallback ports for a session without a memory cover or story view. PlainMemoryPractice only
 * rewrites the message line and clears the cue, and PlainStory turns the story into plain text for
 * the box.
 */
#include "engine/SessionPorts.h"

#include "engine/ExerciseView.h"

namespace tutor {

PlainMemoryPractice::PlainMemoryPractice(MessageLineRegion& message, CueRegion& cue, PictureRegion& picture)
    : m_message(message)
    , m_cue(cue)
    , m_picture(picture)
{
}

void PlainMemoryPractice::startReading(const std::string& instructionLine)
{
    m_instructionLine = instructionLine;
    m_message.setUserMessage("From memory you will: " + instructionLine);
}

void PlainMemoryPractice::clearPrompt()
{
    m_cue.clearCueText();
    m_picture.clearPicture();
    // Relies on startReading having stored the line; if it is called first, the message shows only
    // the prefix.
    m_message.setUserMessage("From memory: " + m_instructionLine);
}

PlainStory::PlainStory(StoryRegion& story)
    : m_story(story)
{
}

void PlainStory::showStory(const std::string& story)
{
    std::string text;
    text.reserve(story.size());
    for (std::size_t i = 0; i < story.size(); ++i) {
        // Either case of <P> becomes CRLF, and the loop skips the tag's other two characters; each
        // ~ becomes a space.
        if (story.compare(i, 3, "<P>") == 0 || story.compare(i, 3, "<p>") == 0) {
            text += "\r\n";
            i += 2;
        } else if (story[i] == '~') {
            text += ' ';
        } else {
            text += story[i];
        }
    }
    m_story.setStoryText(text);
}

} // namespace tutor
