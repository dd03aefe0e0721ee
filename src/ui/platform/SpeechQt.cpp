/*
 * Speaks text through a Qt text-to-speech engine as the program's synthetic voice. The constructor
 * checks that the engine is installed and usable, then watches its state. The first Speaking state
 * after say() clears m_pending and emits started(). An Error state goes to failed(), which logs
 * once and turns ready() false for good. sayAndWait() and waitUntilQuiet() poll these flags
 * through waitFor(), whose event processing lets the stateChanged handler run.
 */
#include "ui/platform/SpeechQt.h"

#include <QTextToSpeech>
#include <QVoice>

#include <algorithm>

#include "app/SystemMessages.h"

namespace tutor::ui {

SpeechQt::SpeechQt(SystemMessages& messages, const QString& engine, QObject* parent)
    : SyntheticVoice(parent)
    , m_messages(messages)
{
    // An engine missing from the list is never constructed: m_tts stays null and failed() marks
    // the voice off, so every later call returns early.
    if (!QTextToSpeech::availableEngines().contains(engine)) {
        failed(QStringLiteral("the speech engine \"%1\" is not installed").arg(engine));
        return;
    }
    m_tts = std::make_unique<QTextToSpeech>(engine);
    // A constructed engine can already be in Error; its own error text is what gets logged.
    if (m_tts->state() == QTextToSpeech::Error) {
        failed(m_tts->errorString());
        return;
    }
    // m_pending bridges say() and the engine's delayed start: only the first Speaking after a
    // say() emits started(), so one utterance gives one signal.
    connect(m_tts.get(), &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Speaking && m_pending) {
            m_pending = false;
            emit started();
        }
        if (state == QTextToSpeech::Error)
            failed(m_tts->errorString());
    });
}

SpeechQt::~SpeechQt()
{
    // After a failure the engine is not told to stop.
    if (m_tts && !m_failed)
        m_tts->stop();
}

void SpeechQt::failed(const QString& why)
{
    // Only the first failure is logged; later Error states are dropped.
    if (m_failed)
        return;
    m_failed = true;
    // Clearing m_pending here also ends any wait on it, so a failure never shows up as a start
    // timeout.
    m_pending = false;
    m_messages.SysMsg("Synthetic speech is off: " + why.toStdString(), kLog);
}

bool SpeechQt::ready() const
{
    return m_tts && !m_failed;
}

bool SpeechQt::speaking() const
{
    // An utterance counts as spoken from say() on, before the engine reports Speaking, so no
    // caller sees silence in that gap.
    return ready() && (m_pending || m_tts->state() == QTextToSpeech::Speaking);
}

QStringList SpeechQt::voiceNames() const
{
    QStringList names;
    if (ready())
        for (const QVoice& v : m_tts->availableVoices())
            names << v.name();
    return names;
}

void SpeechQt::apply(const SpeechVoice& voice)
{
    // An empty name, or one the engine does not offer, keeps the current voice.
    if (!voice.name.empty()) {
        const QString wanted = QString::fromStdString(voice.name);
        if (m_tts->voice().name() != wanted)
            for (const QVoice& v : m_tts->availableVoices())
                if (v.name() == wanted) {
                    m_tts->setVoice(v);
                    break;
                }
    }
    // The rate -10..10 maps to -1.0..1.0 and the volume 0..100 to 0.0..1.0. For example, rate 15
    // clamps to 10 and gives 1.0, and volume 50 gives 0.5.
    m_tts->setRate(std::clamp(voice.rate, -10, 10) / 10.0);
    m_tts->setVolume(std::clamp(voice.volume, 0, 100) / 100.0);
}

void SpeechQt::say(const std::string& text, const SpeechVoice& voice)
{
    if (!ready())
        return;
    apply(voice);
    m_pending = true;
    m_tts->say(QString::fromStdString(text));
}

void SpeechQt::sayAndWait(const std::string& text, const SpeechVoice& voice)
{
    if (!ready())
        return;
    // An utterance already under way is let finish before this one is said.
    waitUntilQuiet();
    say(text, voice);
    // First the engine begins (synthesis takes a moment), then it ends.
    waitFor([this] { return !ready() || !m_pending; }, 5000);
    // m_pending still set means Speaking never came within 5000 ms, because a failure would have
    // cleared it.
    if (m_pending) {
        m_pending = false;
        m_messages.SysMsg("Synthetic speech did not start within 5 seconds", kLog);
        return;
    }
    // The limit grows with the text: a 20-byte text may take 4000 + 150 × 20 = 7000 ms.
    waitFor([this] { return !ready() || m_tts->state() != QTextToSpeech::Speaking; }, speakingLimitMs(text));
}

void SpeechQt::waitUntilQuiet()
{
    if (!speaking())
        return;
    // A fresh say() may not have begun yet, so its start is awaited first. Clearing m_pending
    // afterwards lets speaking() follow the engine's state alone, for up to 60 s.
    waitFor([this] { return !ready() || !m_pending; }, 5000);
    m_pending = false;
    waitFor([this] { return !speaking(); }, 60000);
}

void SpeechQt::stop()
{
    // m_pending is cleared even when not ready, so speaking() reads false at once.
    m_pending = false;
    if (ready())
        m_tts->stop();
}

} // namespace tutor::ui
