#pragma once

#include <QStringList>

#include "sound/SoundToolLauncher.h"

namespace tutor {

class MessageBoxes;

} // namespace tutor

namespace tutor::ui {

// The desktop's mixer, started detached from an absolute path with an argument list, and
// the program's own recorder window.
class SoundToolLauncherQt final : public SoundToolLauncher {
public:
    explicit SoundToolLauncherQt(MessageBoxes& boxes);

    bool startVolumeControl(bool recording) override;
    bool startRecorder(const std::string& wavePath) override;

    // Mixers tried in this order; each takes --tab=1 (playback) or --tab=2 (recording).
    void setMixerPrograms(QStringList programs) { m_mixers = std::move(programs); }

private:
    MessageBoxes& m_boxes;
    QStringList m_mixers{QStringLiteral("pavucontrol"), QStringLiteral("pavucontrol-qt")};
};

} // namespace tutor::ui
