#pragma once

#include <QStringList>

#include <functional>
#include <memory>
#include <string>

#include "sound/FeedbackSounds.h"
#include "sound/WavPlayer.h"

class QWidget;

namespace tutor {

struct AppState;
struct UserOptions;
class EventWaiter;
class MessageBoxes;
class SettingsStore;
class SoundPlayback;
class SoundSink;
class SoundTest;
class SoundTools;
class SoundTypeSetting;
class Speaker;
class SystemMessages;
class WavPlayer;

} // namespace tutor

namespace tutor::ui {

class SoundToolLauncherQt;

// Everything sound, wired once for the program: the Qt players behind the sound rules, the
// stored sound type, the tools and the sound screens. The main window makes one and hands
// sink() to the screens that make sounds.
class SoundServicesQt {
public:
    SoundServicesQt(AppState& app, UserOptions& options, SettingsStore& settings, MessageBoxes& boxes,
                    EventWaiter& waiter, SystemMessages& messages,
                    FeedbackSounds::Random random,
                    std::unique_ptr<WavPlayer> device = nullptr); // null: the Qt Multimedia player
    ~SoundServicesQt();

    SoundSink& sink();
    SoundPlayback& playback() { return *m_playback; }
    SoundTools& tools() { return *m_tools; }
    SoundTypeSetting& setting() { return *m_setting; }
    SoundTest& soundTest() { return *m_test; }

    // The main menu's entries.
    void runSoundTest(QWidget* parent);          // "Test Sound", and before a lesson while unset
    bool changeSoundType(QWidget* parent);       // "Change how sound is played"
    void changeFeedbackSounds(QWidget* parent);  // "Change Feedback Sounds..."
    bool setSoundVolume(const std::string& mode); // "Set Sound Volume"

    // The synthetic voice whose settings the feedback-sound screen shows (null: none).
    void setSpeech(Speaker* speaker, std::function<QStringList()> voiceNames);

private:
    AppState& m_app;
    UserOptions& m_options;
    MessageBoxes& m_boxes;
    EventWaiter& m_waiter;
    SystemMessages& m_messages;
    QWidget* m_parent = nullptr;
    std::unique_ptr<WavPlayer> m_player;
    std::unique_ptr<FeedbackSounds> m_feedback;
    std::unique_ptr<SoundPlayback> m_playback;
    std::unique_ptr<SoundTypeSetting> m_setting;
    std::unique_ptr<SoundToolLauncherQt> m_launcher;
    std::unique_ptr<SoundTools> m_tools;
    std::unique_ptr<SoundTest> m_test;
    Speaker* m_speaker = nullptr;
    std::function<QStringList()> m_voiceNames;
};

} // namespace tutor::ui
