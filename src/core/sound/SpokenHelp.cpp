/*
 * Carries out the speech rules for a lesson. decide gathers the facts of one request into a
 * SpeechCase and asks decideSpeech; offer and feedbackMessage then act on the answer. Settings are
 * read from the user options afresh on each call, so a changed option applies to the next request.
 */
#include "sound/SpokenHelp.h"

#include <filesystem>

#include "app/AppState.h"
#include "base/Text.h"
#include "sound/SoundSink.h"
#include "sound/SoundType.h"

namespace tutor {

SpokenHelp::SpokenHelp(SoundSink& sound, Speaker* speaker, const UserOptions& options, const AppState& app)
    : m_sound(sound)
    , m_speaker(speaker)
    , m_options(options)
    , m_app(app)
{
}

bool SpokenHelp::recordingExists(const std::string& path) const
{
    if (path.empty())
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

SpeechOutcome SpokenHelp::decide(SpokenItem item, SpeechRequest request, const std::string& recording,
                                 const std::string& text) const
{
    SpeechCase c;
    c.item = item;
    c.request = request;
    c.recordingExists = recordingExists(recording);
    // Judged on the speakable text, so a picture name or blank text counts as nothing to say.
    c.hasText = !speakableText(text).empty();
    c.soundCardType = playsWaveFiles(m_app.soundType);
    // False without a speaker, so Speak is never decided when m_speaker is null, and the Speak
    // branches may call it directly.
    c.engineReady = m_speaker && m_speaker->ready();
    return decideSpeech(speechSettingsOf(m_options), c);
}

SpeechOutcome SpokenHelp::offer(SpokenItem item, SpeechRequest request, const std::string& recording,
                                const std::string& text, bool wait)
{
    const SpeechOutcome outcome = decide(item, request, recording, text);
    switch (outcome) {
    case SpeechOutcome::PlayRecording:
        // A recording sounds after what the voice is saying, not over it.
        if (m_speaker)
            m_speaker->waitUntilQuiet();
        m_sound.GenericPlayWavFile(recording);
        break;
    case SpeechOutcome::Speak: {
        const SpeechVoice voice = speechSettingsOf(m_options).voice;
        // wait shapes only speech; the recording path always blocks, as GenericPlayWavFile does.
        if (wait)
            m_speaker->sayAndWait(speakableText(text), voice);
        else
            m_speaker->say(speakableText(text), voice);
        break;
    }
    case SpeechOutcome::Silent:
        break;
    }
    return outcome;
}

SpeechOutcome SpokenHelp::feedbackMessage(const std::string& text, const std::string& soundKind)
{
    return feedbackMessage(text, soundEventNamed(soundKind));
}

SpeechOutcome SpokenHelp::feedbackMessage(const std::string& text, std::optional<SoundEvent> sound)
{
    // The spoken feedback recordings; the attention chime is no recording of a message.
    std::string recording;
    // Attention or no sound leaves the recording empty, so the message can be spoken when allowed.
    // A recording that is found returns PlayRecording without playing it here.
    if (sound == SoundEvent::Right)
        recording = m_app.gDataDir + "correct1.wav";
    else if (sound == SoundEvent::Wrong)
        recording = m_app.gDataDir + "wrong1.wav";
    else if (sound == SoundEvent::TryAgain)
        recording = m_app.gDataDir + "tagain1.wav";
    const SpeechOutcome outcome = decide(SpokenItem::FeedbackMessage, SpeechRequest::ByItself, recording, text);
    if (outcome == SpeechOutcome::Speak)
        m_speaker->say(speakableText(text), speechSettingsOf(m_options).voice);
    return outcome;
}

bool SpokenHelp::speaksWhenAsked() const
{
    // The one-letter text sets hasText and no recording is given, so the answer rests only on
    // engine, sound type, the when-asked setting and volume.
    return decide(SpokenItem::Cue, SpeechRequest::Asked, std::string(), "a") == SpeechOutcome::Speak;
}

void SpokenHelp::stop()
{
    if (m_speaker)
        m_speaker->stop();
}

} // namespace tutor
