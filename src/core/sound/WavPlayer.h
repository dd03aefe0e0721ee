#pragma once

#include <string>

namespace tutor {

// lastError() when the computer has no sound output at all: nothing can be heard.
inline constexpr const char* kNoOutputDevice = "no audio output device";

// The platform's wave player and simple beep, behind the sound rules. The program answers
// with Qt Multimedia; tests with a recording fake.
class WavPlayer {
public:
    virtual ~WavPlayer() = default;

    // Plays the file and returns when it has ended (bounded by its length plus a margin).
    // False when it could not be played; lastError() then says why.
    virtual bool playBlocking(const std::string& path) = 0;
    // Starts the file and returns at once, cutting off whatever this player was playing.
    // A file that cannot be played makes no sound; returns false and sets lastError().
    virtual bool playAsync(const std::string& path) = 0;
    // Stops whatever is playing.
    virtual void stop() = 0;
    // The platform's simple beep.
    virtual void beep() = 0;
    virtual std::string lastError() const = 0;
};

} // namespace tutor
