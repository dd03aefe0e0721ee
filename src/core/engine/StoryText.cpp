/*
 * Builds the two forms of a story: it cuts the story to a size limit, replaces each "<P>" with CR
 * LF, and blanks each "~" in the cursor's copy.
 */
#include "engine/StoryText.h"

namespace tutor {

StoryText StoryText::prepare(const std::string& story, bool debugMode)
{
    // A "~" anywhere in the uncut story picks the smaller limit.
    const std::size_t limit = story.find('~') != std::string::npos ? kTildeLimit : kLimit;
    std::string text = story;
    if (text.size() > limit) {
        text.resize(limit);
        text += kEndOfSection;
    }

    StoryText result;
    if (text.find("<P>") != std::string::npos) {
        std::string replaced;
        replaced.reserve(text.size() + 16);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text.compare(i, 3, "<P>") == 0) {
                replaced += "\r\n";
                // Adding 2 here plus the loop's own step skips all three characters of "<P>".
                i += 2;
            } else {
                replaced += text[i];
            }
        }
        text = std::move(replaced);
        // The measure is taken after replacement, against a third of the limit; with kLimit 30000,
        // anything over 10000 characters warns.
        result.paragraphWarning = text.size() > limit / 3;
    }

    result.walked = text;
    for (char& c : result.walked)
        if (c == '~')
            c = ' ';
    result.shown = debugMode ? text : result.walked;
    return result;
}

} // namespace tutor
