#pragma once

#include <string>

namespace tutor {

class MessageBoxes;
class SoundToolLauncher;
class SystemMessages;

// The volume control, the sound recorder and the tips for sound problems.
class SoundTools {
public:
    SoundTools(SoundToolLauncher& launcher, MessageBoxes& boxes, SystemMessages& messages);

    // Mode "REC" (any letter case) asks for the recording volume, anything else for
    // playback. True when the mixer was started; otherwise the user is told.
    bool launchVolumeControl(const std::string& mode);
    // Opens the recorder on the wave file without waiting for it. True when opened.
    bool LaunchSoundRecorder_ex(const std::string& file);
    // The message with questions that help the user find a sound problem.
    void soundProblemTips();

    static std::string soundProblemTipsText();

private:
    SoundToolLauncher& m_launcher;
    MessageBoxes& m_boxes;
    SystemMessages& m_messages;
};

} // namespace tutor
