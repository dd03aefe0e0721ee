#pragma once

#include <string>

namespace tutor {

// Sound events handed to MakeSound; compared without regard to letter case.
inline constexpr const char* kSoundRight = "RIGHT";
inline constexpr const char* kSoundWrong = "WRONG";
inline constexpr const char* kSoundTryAgain = "TRYAGAIN";
inline constexpr const char* kSoundAttention = "ATTENTION";
inline constexpr const char* kSoundAnswerDisplayed = "ANSWER DISPLAYED";
inline constexpr const char* kSoundTest = "TEST";

// What screens and the lesson engine call to make a sound. SoundPlayback is the real one;
// a screen built before sound is wired can be handed a NullSoundSink.
class SoundSink {
public:
    virtual ~SoundSink() = default;

    // The sound of an event under the current sound type (silent when muted or unset).
    virtual void MakeSound(const std::string& event) = 0;
    // A lesson cue or single effect file: blocks until it has ended, heard only with the
    // two sound-card types. Reports nothing.
    virtual void GenericPlayWavFile(const std::string& path) = 0;
};

} // namespace tutor
