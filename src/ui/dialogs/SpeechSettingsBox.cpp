/*
 * A group box that edits the speech options in place. Each checkbox, the voice list and both
 * sliders write into the UserOptions it was given as soon as they change, with no OK or Cancel of
 * its own. The controls start from the current options. Whether the speaker is ready decides if
 * the no-engine note shows and if Try is enabled.
 */
#include "ui/dialogs/SpeechSettingsBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/UserOptions.h"
#include "sound/SpeechRules.h"
#include "sound/Speaker.h"

namespace tutor::ui {

SpeechSettingsBox::SpeechSettingsBox(UserOptions& options, Speaker* speaker, const QStringList& voices,
                                     QWidget* parent)
    : QGroupBox(QStringLiteral("Synthetic speech, where a lesson has no recording"), parent)
    , m_options(options)
    , m_speaker(speaker)
{
    setObjectName("grpSpeech");
    m_whenAsked = new QCheckBox(QStringLiteral("Speak what the learner &asks for (a click or a key)"), this);
    m_whenAsked->setObjectName("chkSpeakWhenAsked");
    m_whenAsked->setChecked(options.speakWhenAsked);
    m_byItself = new QCheckBox(QStringLiteral("&Read aloud what plays by itself (instructions, messages, cues)"), this);
    m_byItself->setObjectName("chkReadAloud");
    m_byItself->setChecked(options.speakByItself);

    m_voice = new QComboBox(this);
    m_voice->setObjectName("cmbVoice");
    m_voice->addItem(QStringLiteral("The engine's own voice"), QString());
    for (const QString& name : voices)
        m_voice->addItem(name, name);
    // A stored voice that no entry carries selects the first entry.
    const int current = m_voice->findData(QString::fromStdString(options.speechVoice));
    m_voice->setCurrentIndex(current >= 0 ? current : 0);

    m_rate = new QSlider(Qt::Horizontal, this);
    m_rate->setObjectName("sldRate");
    m_rate->setRange(-10, 10);
    m_rate->setPageStep(2);
    // The sliders start from speechSettingsOf, the same function the Try button hands to the
    // speaker. Their ranges bound what can be written back.
    m_rate->setValue(speechSettingsOf(options).voice.rate);
    m_volume = new QSlider(Qt::Horizontal, this);
    m_volume->setObjectName("sldVolume");
    m_volume->setRange(0, 100);
    m_volume->setPageStep(10);
    m_volume->setValue(speechSettingsOf(options).voice.volume);
    m_try = new QPushButton(QStringLiteral("&Try the voice"), this);
    m_try->setObjectName("cmdTryVoice");

    m_noEngine = new QLabel(QStringLiteral("No speech engine is installed: only recordings are heard."), this);
    m_noEngine->setObjectName("lblNoEngine");
    m_noEngine->setWordWrap(true);
    // A null speaker counts as not ready: the note shows and Try is disabled. This is decided
    // once, at construction.
    const bool ready = speaker && speaker->ready();
    m_noEngine->setVisible(!ready);
    m_try->setEnabled(ready);

    auto* form = new QFormLayout;
    auto* voiceLabel = new QLabel(QStringLiteral("&Voice:"), this);
    voiceLabel->setBuddy(m_voice);
    auto* rateLabel = new QLabel(QStringLiteral("Rat&e (slower - faster):"), this);
    rateLabel->setBuddy(m_rate);
    auto* volumeLabel = new QLabel(QStringLiteral("V&olume:"), this);
    volumeLabel->setBuddy(m_volume);
    form->addRow(voiceLabel, m_voice);
    form->addRow(rateLabel, m_rate);
    form->addRow(volumeLabel, m_volume);
    m_voice->setAccessibleName("Voice");
    m_rate->setAccessibleName("Speech rate");
    m_volume->setAccessibleName("Speech volume");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_noEngine);
    layout->addWidget(m_whenAsked);
    layout->addWidget(m_byItself);
    layout->addLayout(form);
    layout->addWidget(m_try, 0, Qt::AlignLeft);

    // Each change is written at once, so it stays in the options however the parent form is
    // closed.
    connect(m_whenAsked, &QCheckBox::toggled, this, [this](bool on) { m_options.speakWhenAsked = on; });
    connect(m_byItself, &QCheckBox::toggled, this, [this](bool on) { m_options.speakByItself = on; });
    connect(m_voice, &QComboBox::currentIndexChanged, this,
            [this] { m_options.speechVoice = m_voice->currentData().toString().toStdString(); });
    // The slider ranges (-10..10 and 0..100) fit in int16, so the cast does not truncate.
    connect(m_rate, &QSlider::valueChanged, this, [this](int v) { m_options.speechRate = static_cast<std::int16_t>(v); });
    connect(m_volume, &QSlider::valueChanged, this,
            [this](int v) { m_options.speechVolume = static_cast<std::int16_t>(v); });
    connect(m_try, &QPushButton::clicked, this, [this] {
        // Readiness is checked again at click time. The text is spoken with the options as they
        // are now, including slider moves just made.
        if (m_speaker && m_speaker->ready())
            m_speaker->say("This is how I sound when a lesson has no recording.", speechSettingsOf(m_options).voice);
    });
}

} // namespace tutor::ui
