#pragma once

#include <optional>
#include <string>

#include "base/SoundEvent.h"

#include "sound/SpeechRules.h"

namespace tutor {

struct AppState;
struct UserOptions;
class SoundSink;
class SystemMessages;

// Everything a lesson says aloud goes through here: a recording when one exists, else the
// synthetic voice when the rules allow it, else nothing. Without a speaker (no engine, or
// one that failed) the program sounds exactly as it did before synthetic speech.
class SpokenHelp {
public:
    SpokenHelp(SoundSink& sound, Speaker* speaker, const UserOptions& options, const AppState& app);

    // recording: the full path of the recording (empty: none was made). wait: return when
    // it has been heard, as a cue does; otherwise start it and return.
    SpeechOutcome offer(SpokenItem item, SpeechRequest request, const std::string& recording,
                        const std::string& text, bool wait);

    // The response box plays its own recording; this speaks its message when that
    // recording is missing and speech is allowed, and returns at once.
    SpeechOutcome feedbackMessage(const std::string& text, std::optional<SoundEvent> sound);
    // The same for the lesson engine, which names the sound ("RIGHT", "TRYAGAIN", ...).
    SpeechOutcome feedbackMessage(const std::string& text, const std::string& soundKind);

    // What offer would do, without doing it.
    SpeechOutcome decide(SpokenItem item, SpeechRequest request, const std::string& recording,
                         const std::string& text) const;

    // Whether the synthetic voice would speak text the learner asks for (so a Say button
    // can be offered for a lesson without recordings).
    bool speaksWhenAsked() const;

    void stop();

private:
    bool recordingExists(const std::string& path) const;

    SoundSink& m_sound;
    Speaker* m_speaker;
    const UserOptions& m_options;
    const AppState& m_app;
};

} // namespace tutor
