/*
 * Turns sound events into sound under the sound type held in AppState. Wave-file types pick a file
 * from the data folder or from FeedbackSounds and play it. They wait for it to end, except the
 * second sound-card type, which starts it and returns. The beep type plays patterns of beeps
 * spaced by the event waiter, and the speaker routines are empty. Feedback muting is read from the
 * user options on each event, and playback failures go to the log rather than to the caller.
 */
#include "sound/SoundPlayback.h"

#include <exception>
#include <filesystem>

#include "app/AppState.h"
#include "app/EventWaiter.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "base/Text.h"
#include "sound/FeedbackSounds.h"
#include "sound/SoundType.h"
#include "sound/WavPlayer.h"

namespace tutor {

namespace {

bool isFeedback(SoundEvent e)
{
    return e == SoundEvent::Right || e == SoundEvent::Wrong || e == SoundEvent::TryAgain;
}

} // namespace

SoundPlayback::SoundPlayback(AppState& app, const UserOptions& options, WavPlayer& player,
                             EventWaiter& waiter, SystemMessages& messages, FeedbackSounds& feedback)
    : m_app(app)
    , m_options(options)
    , m_player(player)
    , m_waiter(waiter)
    , m_messages(messages)
    , m_feedback(feedback)
{
}

const std::string& SoundPlayback::soundType() const
{
    return m_app.soundType;
}

void SoundPlayback::setSoundType(const std::string& type)
{
    // Stored upper case so it compares equal to the type names whatever case the setting or caller
    // used.
    m_app.soundType = upperCase(type, LetterCase::InLocale);
}

std::string SoundPlayback::dataFile(const char* name) const
{
    return m_app.gDataDir + name;
}

std::string SoundPlayback::testFile()
{
    std::error_code ec;
    const std::string stest = dataFile("stest.wav");
    // Without stest.wav the test plays a correct-answer file, which also draws the run's feedback
    // numbers if none were drawn yet.
    if (std::filesystem::is_regular_file(stest, ec))
        return stest;
    return m_feedback.CorrectFeedbackWAV();
}

void SoundPlayback::MakeSound(SoundEvent event)
{
    // Only the three feedback events are muted; attention, answer-displayed and test still sound.
    if (isFeedback(event) && m_options.gMuteFeedbackSounds)
        return;

    const std::string& type = m_app.soundType;
    if (playsWaveFiles(type)) {
        const bool async = type == kSoundCard2;
        std::string path;
        switch (event) {
        case SoundEvent::Attention: path = dataFile("atten.wav"); break;
        // Only the asynchronous type has its own answer-displayed file; the blocking types reuse
        // the attention sound.
        case SoundEvent::AnswerDisplayed: path = dataFile(async ? "ADISP.WAV" : "atten.wav"); break;
        case SoundEvent::Wrong: path = m_feedback.IncorrectFeedbackWav(); break;
        case SoundEvent::TryAgain: path = m_feedback.TryAgainFeedbackWav(); break;
        case SoundEvent::Right: path = m_feedback.CorrectFeedbackWAV(); break;
        case SoundEvent::Test: path = testFile(); break;
        }
        if (!async) {
            PlayWavSound(path);
        } else if (!PlayWav(path).empty()) {
            m_messages.SysMsg("Error in MakeSound - PlayWav() failed", kTrace);
        }
    } else if (type == kSpeaker) {
        switch (event) {
        case SoundEvent::Attention: SoundFX(); break;
        case SoundEvent::Wrong: errorsound1(); break;
        case SoundEvent::Right:
            SoundFX();
            SoundFX();
            SoundFX();
            break;
        case SoundEvent::AnswerDisplayed:
        case SoundEvent::TryAgain:
        case SoundEvent::Test: break;
        }
    } else if (type == kBeep) {
        switch (event) {
        // Each pattern is one beep plus one per gap. Attention is one beep, Wrong is two beeps 250
        // ms apart, and Right is four beeps with gaps of 100, 200 and 100 ms.
        case SoundEvent::Attention: beepPattern({}); break;
        case SoundEvent::Wrong: beepPattern({250}); break;
        case SoundEvent::Right: beepPattern({100, 200, 100}); break;
        case SoundEvent::AnswerDisplayed:
        case SoundEvent::TryAgain:
        case SoundEvent::Test: break;
        }
    }
    // NONE, empty (sound not set up yet) and unknown types make no sound.
}

void SoundPlayback::beepPattern(std::initializer_list<int> gapsMs)
{
    m_player.beep();
    for (const int gap : gapsMs) {
        m_waiter.waitMs(gap);
        m_player.beep();
    }
}

void SoundPlayback::GenericPlayWavFile(const std::string& path)
{
    try {
        // Under a type that does not play wave files, the file is skipped without any log entry.
        if (playsWaveFiles(m_app.soundType))
            PlayWavSound(path);
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in GenericPlayWavFile : ") + e.what() + ",,", kLog);
    }
}

void SoundPlayback::PlayWavSound(const std::string& path)
{
    // A missing or unplayable file stays silent here: a lesson with a missing cue should
    // not ring at the learner. The log says what went wrong.
    if (!m_player.playBlocking(path))
        m_messages.SysMsg("Error in PlayWavSound trying to play the sound: " + path + "' Error is: " +
                              m_player.lastError() + ":0",
                          kLog);
}

std::string SoundPlayback::PlayWav(const std::string& path)
{
    // Cleared first so lastPlayError reports only this call.
    m_lastPlayError.clear();
    try {
        if (m_player.playAsync(path))
            return {};
        m_lastPlayError = m_player.lastError();
        m_messages.SysMsg("Error in PlayWavSound trying to play the sound: " + path + "' Error is: " +
                              m_player.lastError() + ":0",
                          kLog);
        return "failed";
    } catch (const std::exception& e) {
        m_lastPlayError = e.what();
        m_messages.SysMsg("Error in PlayWav() playing " + path + "Error=" + e.what() + ":0", kLog);
        // A refused start and an exception return the same text; the cause is kept in
        // m_lastPlayError.
        return "failed";
    }
}

void SoundPlayback::SoundFX()
{
    // The speaker tones are kept silent: nothing to play.
}

void SoundPlayback::errorsound1()
{
}

} // namespace tutor
