#pragma once

#include <string>

#include "sound/SoundSink.h"

namespace tutor {

struct AppState;
struct UserOptions;
class EventWaiter;
class FeedbackSounds;
class SystemMessages;
class WavPlayer;

// Every sound the program makes: the sound events under the current sound type
// (AppState::soundType) and the two wave players. Failures are logged, never reported to
// the caller, so a broken sound device never stops a lesson.
class SoundPlayback final : public SoundSink {
public:
    SoundPlayback(AppState& app, const UserOptions& options, WavPlayer& player, EventWaiter& waiter,
                  SystemMessages& messages, FeedbackSounds& feedback);

    void MakeSound(SoundEvent event) override;
    void GenericPlayWavFile(const std::string& path) override;

    // Plays and returns when the sound has ended.
    void PlayWavSound(const std::string& path);
    // Starts and returns at once; the next sound cuts it off. Empty when started, else a
    // failure text.
    std::string PlayWav(const std::string& path);
    // Why the last file could not be played ("" when it could).
    std::string lastPlayError() const { return m_lastPlayError; }

    // The tone routines of the SPEAKER type: they make no sound.
    void SoundFX();
    void errorsound1();

    // The sound type in memory, upper case. Trials on the selection screen change it.
    const std::string& soundType() const;
    void setSoundType(const std::string& type);

    FeedbackSounds& feedback() { return m_feedback; }

private:
    void beepPattern(std::initializer_list<int> gapsMs);
    std::string dataFile(const char* name) const;
    std::string testFile();

    AppState& m_app;
    const UserOptions& m_options;
    WavPlayer& m_player;
    EventWaiter& m_waiter;
    SystemMessages& m_messages;
    FeedbackSounds& m_feedback;
    std::string m_lastPlayError;
};

} // namespace tutor
