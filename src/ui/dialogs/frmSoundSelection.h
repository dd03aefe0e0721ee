#pragma once

#include <QDialog>

#include <array>
#include <memory>

#include "sound/SoundSelectionView.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tutor {

class EventWaiter;
class MessageBoxes;
class SoundPlayback;
class SoundSelection;
class SoundTypeSetting;
class SystemMessages;

} // namespace tutor

namespace tutor::ui {

// The screen on which the sound type is chosen: first a simple "did you hear it?" cover,
// which slides away to show every sound type for trial.
class frmSoundSelection : public QDialog, public SoundSelectionView {
    Q_OBJECT
public:
    frmSoundSelection(SoundPlayback& playback, SoundTypeSetting& setting, EventWaiter& waiter,
                      SystemMessages& messages, QWidget* parent = nullptr);
    ~frmSoundSelection() override;

    // The sound entry of the main menu: asks the warning question, then shows the screen
    // modally. Returns false when the user said No.
    static bool confirmAndShow(MessageBoxes& boxes, SoundPlayback& playback, SoundTypeSetting& setting,
                               EventWaiter& waiter, SystemMessages& messages, QWidget* parent = nullptr);

    void setMessage(const std::string& text) override;
    void setSoundName(const std::string& text) override;
    int coverHeight() const override;
    void setCoverTop(int top) override;
    void repaintNow() override;

    // For screen tests.
    QFrame* pnlCover() const { return m_cover; }
    QLabel* lblMsg() const { return m_lblMsg; }
    QLabel* lblSoundName() const { return m_lblSoundName; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    QPushButton* cmdOK2() const { return m_cmdOK2; }
    QPushButton* Command3D1() const { return m_cancel; }
    QPushButton* Command3D2() const { return m_heardNothing; }
    QPushButton* cmdInstructions() const { return m_instructions; }
    QRadioButton* opnSoundType(int index) const { return m_options[static_cast<std::size_t>(index)]; }

    // Closing (Cancel, Escape, the window's close) waits for a trial to finish.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<SoundSelection> m_presenter;
    bool m_loaded = false;
    int m_tried = 4; // the option whose type is on trial
    QFrame* m_cover = nullptr;
    QLabel* m_lblMsg = nullptr;
    QLabel* m_lblSoundName = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdOK2 = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_heardNothing = nullptr;
    QPushButton* m_instructions = nullptr;
    std::array<QRadioButton*, 5> m_options{};
};

} // namespace tutor::ui
