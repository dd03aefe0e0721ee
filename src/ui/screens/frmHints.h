#pragma once

#include <array>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tutor::ui {

struct EngineServices;

// "More Therapy Options": hint steps, memory practice, number of choices, order, repetition,
// the hidden cue, the automatic sentence cue, muted feedback and capitals.
class frmHints : public QDialog {
    Q_OBJECT
public:
    explicit frmHints(EngineServices& services, QWidget* parent = nullptr);

    // OK: copies the controls into the options.
    void applyAndClose();

    std::array<QComboBox*, 4> cmbVisualHint{};
    QComboBox* cmbSeconds = nullptr;
    QComboBox* cmbChoices = nullptr;
    QCheckBox* chkRandomize = nullptr;
    QComboBox* cmbExcerciseLimit = nullptr;
    QComboBox* cmbExcerciseRepeat = nullptr;
    QPushButton* Command1 = nullptr;
    QCheckBox* chkHideVisualCue = nullptr;
    QCheckBox* chkAutoPlayVerbalHint = nullptr;
    QCheckBox* chkMuteFeedback = nullptr;
    QPushButton* cmdChangeFeedbackSounds = nullptr;
    QCheckBox* chkDisplayAllinUpperCase = nullptr;
    QLabel* lblMemoryWarning = nullptr;
    QPushButton* Command3D1 = nullptr;

private:
    void checkMemoryConflict();

    EngineServices& m_services;
};

} // namespace tutor::ui
