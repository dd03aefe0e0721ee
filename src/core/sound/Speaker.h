#pragma once

#include <string>

namespace tutor {

// How the synthetic voice sounds: a voice by name (empty: the engine's own), the rate from
// -10 (slowest) to 10 (fastest), 0 the engine's normal pace, and the volume from 0 to 100.
struct SpeechVoice {
    std::string name;
    int rate = 0;
    int volume = 100;
};

// The platform's synthetic voice. The program answers with Qt TextToSpeech; tests with a fake
// that writes down what it was asked to say.
class Speaker {
public:
    virtual ~Speaker() = default;

    // An engine is there and has not failed.
    virtual bool ready() const = 0;
    // Starts saying the text and returns at once, cutting off whatever was being said.
    virtual void say(const std::string& text, const SpeechVoice& voice) = 0;
    // Waits for what is being said to end, then says the text and returns when it has been
    // said (window events run meanwhile; bounded, so a stuck engine cannot hang a lesson).
    virtual void sayAndWait(const std::string& text, const SpeechVoice& voice) = 0;
    // Returns when nothing is being said (bounded like sayAndWait).
    virtual void waitUntilQuiet() = 0;
    // Stops at once.
    virtual void stop() = 0;
};

} // namespace tutor
