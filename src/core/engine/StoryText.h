#pragma once

#include <cstddef>
#include <string>

namespace tutor {

// A story as the story box shows it and as the reading cursor walks it. Both texts have the
// same length, so a position in one is the same character in the other.
struct StoryText {
    static constexpr std::size_t kLimit = 30000;
    // Stories with "~" keep to a smaller size.
    static constexpr std::size_t kTildeLimit = 10000;
    static constexpr const char* kEndOfSection = "    END_OF_THIS_SECTION";

    std::string shown;   // "~" shown as a space, or as it is in debugging mode
    std::string walked;  // "~" always a space: what the cursor reads
    // The story used "<P>" and is long enough to be worth a warning in the log.
    bool paragraphWarning = false;

    // Cuts a too-long story (marking the cut), turns "<P>" into CR LF and "~" into a space.
    static StoryText prepare(const std::string& story, bool debugMode);
};

} // namespace tutor
