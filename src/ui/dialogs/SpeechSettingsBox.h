#pragma once

#include <QGroupBox>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace tutor {

struct UserOptions;
class Speaker;

} // namespace tutor

namespace tutor::ui {

// The client's synthetic-speech settings, beside their other sound settings: speech for what
// the learner asks for and for what plays by itself, the voice, its rate and volume. Every
// change goes into the options at once (they are kept in the client's settings file).
class SpeechSettingsBox : public QGroupBox {
    Q_OBJECT
public:
    // speaker may be null or not ready: the box then says so and only shows the settings.
    SpeechSettingsBox(UserOptions& options, Speaker* speaker, const QStringList& voices, QWidget* parent = nullptr);

    QCheckBox* chkSpeakWhenAsked() const { return m_whenAsked; }
    QCheckBox* chkReadAloud() const { return m_byItself; }
    QComboBox* cmbVoice() const { return m_voice; }
    QSlider* sldRate() const { return m_rate; }
    QSlider* sldVolume() const { return m_volume; }
    QPushButton* cmdTryVoice() const { return m_try; }
    QLabel* lblNoEngine() const { return m_noEngine; }

private:
    UserOptions& m_options;
    Speaker* m_speaker;
    QCheckBox* m_whenAsked = nullptr;
    QCheckBox* m_byItself = nullptr;
    QComboBox* m_voice = nullptr;
    QSlider* m_rate = nullptr;
    QSlider* m_volume = nullptr;
    QPushButton* m_try = nullptr;
    QLabel* m_noEngine = nullptr;
};

} // namespace tutor::ui
