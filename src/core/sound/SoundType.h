#pragma once

#include <string>
#include <string_view>

namespace tutor {

// How sound is produced; held in AppState::soundType as one of these codes, upper case.
// An empty type means sound has not been set up yet and nothing sounds.
inline constexpr const char* kSoundCard2 = "SOUNDCARD2"; // wave files, non-blocking (recommended)
inline constexpr const char* kSoundCard = "SOUNDCARD";   // wave files, blocking
inline constexpr const char* kSpeaker = "SPEAKER";       // tone routines that make no sound
inline constexpr const char* kBeep = "BEEP";             // patterns of the simple beep
inline constexpr const char* kNoSound = "NONE";

// True for the two types that play wave files.
bool playsWaveFiles(std::string_view soundType);

} // namespace tutor
