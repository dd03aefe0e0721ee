#pragma once

#include <QDialog>

#include <memory>
#include <vector>

#include "sound/ChangeFeedbackSounds.h"

class QButtonGroup;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace tutor::ui {

// Lists the feedback sounds: a click plays one and selects it for recording over.
class frmChangeFeedbackSounds : public QDialog {
    Q_OBJECT
public:
    frmChangeFeedbackSounds(const AppState& app, UserOptions& options, SoundSink& sound, SoundTools& tools,
                            MessageBoxes& boxes, QWidget* parent = nullptr);
    ~frmChangeFeedbackSounds() override;

    // For screen tests; number counts from 1 as on the screen.
    QRadioButton* option(ChangeFeedbackSounds::Group group, int number) const;
    QCheckBox* chkMuteFeedback() const { return m_mute; }
    QPushButton* cmdRECORD() const { return m_record; }
    QPushButton* cmdDone() const { return m_done; }
    const ChangeFeedbackSounds& presenter() const { return m_presenter; }
    // The client's speech settings, shown with their feedback sounds.
    void addSpeechSettings(QWidget* box);
    QWidget* speechSettings() const { return m_speech; }

    // Every way of closing the screen ends here: a recorder it opened that holds a recording
    // not yet saved asks first, and No keeps both windows open.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ChangeFeedbackSounds m_presenter;
    std::vector<QRadioButton*> m_correct;
    std::vector<QRadioButton*> m_wrong;
    std::vector<QRadioButton*> m_tryAgain;
    QButtonGroup* m_choices = nullptr;
    QCheckBox* m_mute = nullptr;
    QPushButton* m_record = nullptr;
    QPushButton* m_done = nullptr;
    QWidget* m_speech = nullptr;
};

} // namespace tutor::ui
