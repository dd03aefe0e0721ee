#pragma once

#include <QString>

#include <memory>
#include <string>

#include "ui/platform/SyntheticVoice.h"

class QTextToSpeech;

namespace tutor {

class SystemMessages;

} // namespace tutor

namespace tutor::ui {

// The synthetic voice through Qt TextToSpeech: the platform's own engine where the program is
// built without the flite library (SpeechFlite), which starts speaking sooner. When the engine
// is missing or fails, it says so once in the log and is simply not ready: the program then
// sounds as it did without synthetic speech.
class SpeechQt final : public SyntheticVoice {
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

    QStringList voiceNames() const override;
    bool speaking() const override;

private:
    void apply(const SpeechVoice& voice);
    void failed(const QString& why);

    SystemMessages& m_messages;
    std::unique_ptr<QTextToSpeech> m_tts;
    bool m_failed = false;
    bool m_pending = false; // said, but the engine has not begun yet
};

} // namespace tutor::ui
