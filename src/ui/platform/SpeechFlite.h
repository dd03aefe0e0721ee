#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>
#include <string>
#include <thread>

#include "ui/platform/SyntheticVoice.h"

class QAudioSink;
class QIODevice;

namespace tutor {

class SystemMessages;

} // namespace tutor

namespace tutor::ui {

// The offline synthetic voice, made with the flite library and played through Qt Multimedia's
// audio output. The toolkit's own speech plays flite's utterances whole, silence in front
// included, so the first word came a third of a second after the click; here the words are
// made on a worker thread and streamed to the device as they come, with the silence before
// the first one cut, so speech starts about as soon as a recording does.
//
// One utterance at a time: saying something new cuts off what is being said and drops what
// the worker was still making for it.
class SpeechFlite final : public SyntheticVoice {
    Q_OBJECT
public:
    explicit SpeechFlite(SystemMessages& messages, QObject* parent = nullptr);
    ~SpeechFlite() override;

    bool ready() const override;
    void say(const std::string& text, const SpeechVoice& voice) override;
    void sayAndWait(const std::string& text, const SpeechVoice& voice) override;
    void waitUntilQuiet() override;
    void stop() override;

    QStringList voiceNames() const override;
    bool speaking() const override;

    // The voice spoken when the settings name none: the clearest of the engine's voices, and
    // the one the bundled recordings were made with.
    static constexpr const char* kDefaultVoice = "slt";

private slots:
    // Called from the worker through the event loop when the first samples are made.
    void feedNow();

private:
    struct Worker;

    // Moves what the worker has made to the device; ends the utterance when all is heard.
    void feed();
    bool openDevice(int sampleRate);
    void closeDevice();
    void endUtterance();
    void logOnce(const std::string& line);
    // Loads the engine and the default voice at the first use; false when they cannot be.
    bool startEngine();

    SystemMessages& m_messages;
    std::shared_ptr<Worker> m_worker;
    std::thread m_thread;

    // The device side, on the window thread.
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_io = nullptr;
    int m_sinkRate = 0; // of the stream open now
    QTimer m_feeder;
    QByteArray m_waiting;  // made, not yet taken by the device
    qint64 m_written = 0;  // bytes handed to the device this utterance
    QElapsedTimer m_sinceFirstSound;
    double m_volume = 1.0;
    bool m_active = false; // an utterance is being made or heard
    bool m_began = false;  // its first sound went to the device
    bool m_logged = false;
    bool m_engineTried = false;
};

} // namespace tutor::ui
