#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

#include "sound/Speaker.h"

class QTextToSpeech;

namespace tutor {

class SystemMessages;

} // namespace tutor

namespace tutor::ui {

// The synthetic voice through Qt TextToSpeech, offline (the flite engine by default). When
// the engine is missing or fails, it says so once in the log and is simply not ready: the
// program then sounds as it did without synthetic speech.
class SpeechQt final : public QObject, public Speaker {
    Q_OBJECT
public:
    explicit SpeechQt(SystemMessages& messages, const QString& engine = QStringLiteral("flite"),
                      QObject* parent = nullptr);
    ~SpeechQt() override;

    bool ready() const override;
    void say(const std::string& text, const SpeechVoice& voice) override;
    void sayAndWait(const std::string& text, const SpeechVoice& voice) override;
    void waitUntilQuiet() override;
    void stop() override;

    // The names of the engine's voices, for the settings screen (empty without an engine).
    QStringList voiceNames() const;
    bool speaking() const;

signals:
    // The engine began to speak an utterance (its first audio is on its way to the device).
    void started();

private:
    void apply(const SpeechVoice& voice);
    void failed(const QString& why);
    // Runs window events until done() is true or the time is up.
    template <typename Done>
    void waitFor(Done done, int timeoutMs);

    SystemMessages& m_messages;
    std::unique_ptr<QTextToSpeech> m_tts;
    bool m_failed = false;
    bool m_pending = false; // said, but the engine has not begun yet
};

} // namespace tutor::ui
