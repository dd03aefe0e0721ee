#pragma once

#include <string>

#include "sound/Speaker.h"

namespace tutor {

struct UserOptions;

// The things a lesson can say aloud.
enum class SpokenItem {
    Cue,             // "Say Hint", F2, and the cue that plays by itself
    SayAnswer,       // "Say Answer", F3
    SpokenHint,      // the spoken hint of a typed answer (asked, or the exercise's pre-hint)
    Choice,          // the choice under the keyboard focus or the pointer
    StorySentence,   // the sentence at the story's reading cursor
    Instruction,     // the instruction line of the exercise
    FeedbackMessage, // the message of the response box
};

// Whether the learner asked for it (a click or a key) or it plays by itself.
enum class SpeechRequest { Asked, ByItself };

enum class SpeechOutcome {
    PlayRecording, // a recording exists: it always wins
    Speak,         // no recording: the synthetic voice says the text
    Silent,        // neither (as when only recordings could be heard)
};

// The client's speech settings, kept with their other sound settings.
struct SpeechSettings {
    bool whenAsked = true;  // speak what the learner asks for
    bool byItself = false;  // speak what plays by itself ("Read aloud")
    SpeechVoice voice;
};

// What stands around one request.
struct SpeechCase {
    SpokenItem item = SpokenItem::Cue;
    SpeechRequest request = SpeechRequest::Asked;
    bool recordingExists = false;
    bool hasText = false;       // there is something to say
    bool soundCardType = false; // the sound type plays wave files (the others make no speech)
    bool engineReady = false;   // a synthetic voice is there
};

// The rule: a recording plays when it exists; otherwise the text is spoken when the voice is
// there, the sound type makes speech at all, and the client allows speech for this kind of
// request; otherwise nothing is heard, as before synthetic speech.
SpeechOutcome decideSpeech(const SpeechSettings& settings, const SpeechCase& c);

// The settings as the user options hold them (rate and volume brought into range).
SpeechSettings speechSettingsOf(const UserOptions& options);

// The words to say for a text shown on screen: a gap of underscores is read as "blank", and
// a picture or file name ("p:...", "f:...") is nothing to say.
std::string speakableText(const std::string& shown);

} // namespace tutor
