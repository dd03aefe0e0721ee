#pragma once

#include <array>
#include <string>
#include <vector>

namespace tutor {

struct AppState;
struct UserOptions;

// What the "More Therapy Options" screen edits, as list positions and ticks. The screen
// fills its controls from here and hands them back on OK.
struct TherapyOptions {
    std::array<int, 4> visualHint{};  // positions in the hint list = hint codes, steps 0..3
    int secondsPosition = 0;          // 0 "Always", 1 "until the user begins typing", 1 + N: N seconds
    int choices = 4;                  // 2..4
    bool randomOrder = false;
    int exerciseLimit = 0;            // 0 = all
    int exerciseRepeat = 0;           // 0..10
    bool hideVisualCue = false;
    bool autoPlaySentenceCue = false;

    static TherapyOptions from(const UserOptions& options, const AppState& app);
    void applyTo(UserOptions& options, AppState& app) const;

    // Hiding the cue and memory practice exclude each other: choosing a memory time while
    // the cue is hidden resets both and shows the warning. True when it did.
    bool resolveMemoryConflict();

    static std::vector<std::string> secondsEntries();
    static std::vector<std::string> hintEntries();
};

} // namespace tutor
