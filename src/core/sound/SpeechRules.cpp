/*
 * Decides whether a lesson item is played from a recording, spoken, or left silent. Also turns
 * user options into speech settings, and shown text into words to say.
 */
#include "sound/SpeechRules.h"

#include <algorithm>

#include "app/UserOptions.h"

namespace tutor {

SpeechOutcome decideSpeech(const SpeechSettings& settings, const SpeechCase& c)
{
    // A recording wins before anything else is checked, even with no text or engine.
    if (c.recordingExists)
        return SpeechOutcome::PlayRecording;
    if (!c.hasText || !c.engineReady || !c.soundCardType)
        return SpeechOutcome::Silent;
    // With whenAsked true and byItself false, a clicked cue is spoken but the same cue playing by
    // itself is silent; volume 0 is always silent.
    const bool allowed = c.request == SpeechRequest::Asked ? settings.whenAsked : settings.byItself;
    if (!allowed || settings.voice.volume <= 0)
        return SpeechOutcome::Silent;
    return SpeechOutcome::Speak;
}

SpeechSettings speechSettingsOf(const UserOptions& options)
{
    SpeechSettings s;
    s.whenAsked = options.speakWhenAsked;
    s.byItself = options.speakByItself;
    s.voice.name = options.speechVoice;
    s.voice.rate = std::clamp<int>(options.speechRate, -10, 10);
    s.voice.volume = std::clamp<int>(options.speechVolume, 0, 100);
    return s;
}

std::string speakableText(const std::string& shown)
{
    std::string t = shown;
    const auto notBlank = t.find_first_not_of(" \t");
    if (notBlank == std::string::npos)
        return {};
    // A letter then a colon after leading blanks marks a file name; OR-ing 0x20 lowers an ASCII
    // letter, so "  P:x" gives no text.
    if (t.size() >= notBlank + 2 && t[notBlank + 1] == ':') {
        const char kind = static_cast<char>(t[notBlank] | 0x20);
        if (kind == 'p' || kind == 'f')
            return {};
    }
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size();) {
        // Two or more underscores become one "blank", while a single one is kept: "a ___ b" gives
        // "a blank b".
        if (t[i] == '_' && i + 1 < t.size() && t[i + 1] == '_') {
            while (i < t.size() && t[i] == '_')
                ++i;
            out += "blank";
            continue;
        }
        // The story's markup: a paragraph mark and the tilde that stands for a space.
        if (t.compare(i, 3, "<P>") == 0) {
            out += ' ';
            i += 3;
            continue;
        }
        out += t[i] == '~' ? ' ' : t[i];
        ++i;
    }
    return out;
}

} // namespace tutor
