#pragma once

#include <string>

namespace tutor {

// Starts the tools outside the sound rules: the desktop's volume mixer and the recorder
// window. Neither is waited for.
class SoundToolLauncher {
public:
    virtual ~SoundToolLauncher() = default;
    // The mixer on its playback page, or its recording page. False when none was started.
    virtual bool startVolumeControl(bool recording) = 0;
    // The recorder on one wave file. False when it could not be opened.
    virtual bool startRecorder(const std::string& wavePath) = 0;
};

} // namespace tutor
