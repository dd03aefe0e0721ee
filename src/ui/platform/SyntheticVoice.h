#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <string>

#include "sound/Speaker.h"

namespace tutor::ui {

// A synthetic voice the screens can offer: the core's Speaker, plus what the settings screen
// and the measurements need to see.
class SyntheticVoice : public QObject, public Speaker {
    Q_OBJECT
public:
    using QObject::QObject;

    // The names of the voices to choose from (empty without an engine).
    virtual QStringList voiceNames() const = 0;
    // Saying something, or about to.
    virtual bool speaking() const = 0;

signals:
    // The first sound of an utterance is on its way to the device.
    void started();

protected:
    // Runs window events until done() is true or the time is up.
    static void waitFor(const std::function<bool()>& done, int timeoutMs);
    // How long saying a text may take at the slowest rate: a stuck engine or device cannot
    // hang a lesson.
    static int speakingLimitMs(const std::string& text);
};

} // namespace tutor::ui
