#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tutor {

struct AppState;
class SettingsStore;

// The user options, loaded at start and saved at exit. The section and key of each lives
// in one table in UserOptions.cpp.
// The values of UserOptions::gHintsForFillin.
inline constexpr int kNoWrittenHints = 0;
inline constexpr int kHintButton = 1;
inline constexpr int kFirstLetterAlways = 2;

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
    // Options > Old Hints, for typed answers: kNoWrittenHints, kHintButton (the usual) or
    // kFirstLetterAlways (the first letter shown before the first try).
    std::int16_t gHintsForFillin = 1;
    std::array<std::int16_t, 7> gWhTypes{}; // 1..6 used
    // The look of the screens, as its setting text ("Standard", "Dark on white",
    // "Light on black"); kept with the client's other settings.
    std::string colourScheme = "Standard";
    // Synthetic speech where no recording was made (section "Speech").
    bool speakWhenAsked = true;   // what the learner asks for by a click or a key
    bool speakByItself = false;   // what plays by itself: the exercise screen's "Read aloud"
    std::string speechVoice;      // empty: the engine's own voice
    std::int16_t speechRate = 0;  // -10 .. 10
    std::int16_t speechVolume = 100; // 0 .. 100
};

// Reads the options from the program settings file, and the hint-order tables into app. A
// value that cannot be converted leaves the option as it was.
void LoadOptions(UserOptions& options, AppState& app, SettingsStore& settings);
// Writes them back. Returns false when any write failed (the others are still made), so the
// caller can tell the user that the options were not saved.
bool SaveOptions(const UserOptions& options, const AppState& app, SettingsStore& settings);

// Text-to-value conversions of settings. Booleans: "True"/"False" in any case or a number,
// non-zero meaning true. Integers: decimal, rounded half to even, within 16 bits. Both
// return false, leaving value as it was, for text they cannot convert.
bool convertBoolean(std::string_view text, bool& value);
bool convertInteger(std::string_view text, std::int16_t& value);

} // namespace tutor
