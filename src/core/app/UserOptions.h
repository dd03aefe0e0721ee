#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tutor {

struct AppState;
class SettingsStore;

// The user options, loaded at start and saved at exit. The section and key of each lives
// in one table in UserOptions.cpp.
struct UserOptions {
    std::string hintPlaceholder = "-";
    bool randomQuestionOrder = true;
    std::int16_t choicesInMultipleChoice = 0;
    bool playSentenceCueAutomatically = false;
    bool gMuteFeedbackSounds = false;
    bool gCapitalizeContent = false;
    std::int16_t timeToDisplayPrompt = -1;
    bool gHideVisualCue = false;
    std::int16_t giExcerciseLimit = 0;
    std::int16_t giExcerciseRepeat = 0;
    bool displayInstructions = false;
    std::int16_t gPreviousLesson = 1;
    std::int16_t gHintsForFillin = 1;
    std::array<std::int16_t, 7> gWhTypes{}; // 1..6 used
};

// Reads the options; a value that cannot be converted leaves the option as it was.
void LoadOptions(UserOptions& options, AppState& app, SettingsStore& settings);
void SaveOptions(const UserOptions& options, const AppState& app, SettingsStore& settings);

} // namespace tutor
