#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tutor {

class SoundTest;

} // namespace tutor

namespace tutor::ui {

// Shown when the sound test was not heard: volume, retest, help, or carry on without sound.
class frmSndVol : public QDialog {
    Q_OBJECT
public:
    frmSndVol(SoundTest& test, QWidget* parent = nullptr);

    // Shows the window modally; returns when it has closed.
    static void showModal(SoundTest& test, QWidget* parent = nullptr);

    QLabel* lblMsg() const { return m_lblMsg; }
    QPushButton* cmdVolume() const { return m_volume; }
    QPushButton* cmdRetest() const { return m_retest; }
    QPushButton* Command1() const { return m_help; }
    QPushButton* cmdWithoutSound() const { return m_withoutSound; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    SoundTest& m_test;
    QLabel* m_lblMsg = nullptr;
    QPushButton* m_volume = nullptr;
    QPushButton* m_retest = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_withoutSound = nullptr;
};

} // namespace tutor::ui
