#pragma once

#include <string>

#include "base/SoundEvent.h"

namespace tutor {

// The sound events under the names the lesson engine uses for them.
inline constexpr SoundEvent kSoundRight = SoundEvent::Right;
inline constexpr SoundEvent kSoundWrong = SoundEvent::Wrong;
inline constexpr SoundEvent kSoundTryAgain = SoundEvent::TryAgain;
inline constexpr SoundEvent kSoundAttention = SoundEvent::Attention;
inline constexpr SoundEvent kSoundAnswerDisplayed = SoundEvent::AnswerDisplayed;
inline constexpr SoundEvent kSoundTest = SoundEvent::Test;

// What screens and the lesson engine call to make a sound. SoundPlayback is the real one;
// a screen built before sound is wired can be handed a NullSoundSink.
class SoundSink {
public:
    virtual ~SoundSink() = default;

    // The sound of an event under the current sound type (silent when muted or unset).
    virtual void MakeSound(SoundEvent event) = 0;
    // A lesson cue or single effect file: blocks until it has ended, heard only with the
    // two sound-card types. Reports nothing.
    virtual void GenericPlayWavFile(const std::string& path) = 0;
};

} // namespace tutor
