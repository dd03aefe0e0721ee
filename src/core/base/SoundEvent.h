#pragma once

#include <optional>
#include <string_view>

namespace tutor {

// What a sound (and the response box's picture) is about. The lesson engine still names
// them in text; soundEventNamed reads those names at the edge.
enum class SoundEvent {
    Right,           // a right answer
    Wrong,           // a wrong answer, no more tries
    TryAgain,        // a wrong answer, another try
    Attention,       // a message the learner should look at
    AnswerDisplayed, // the answer is shown
    Test,            // the sound test
};

// The event a name stands for, in any letter case ("RIGHT", "TryAgain", "answer displayed");
// none for any other text.
std::optional<SoundEvent> soundEventNamed(std::string_view name);
// The name of an event: "RIGHT", "WRONG", "TRYAGAIN", "ATTENTION", "ANSWER DISPLAYED", "TEST".
const char* soundEventName(SoundEvent event);

} // namespace tutor
