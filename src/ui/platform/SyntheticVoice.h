#pragma once

#include <QObject>
#include <QStringList>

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
};

} // namespace tutor::ui
