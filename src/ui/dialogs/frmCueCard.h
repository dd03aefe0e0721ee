#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace tutor {

class SystemMessages;

} // namespace tutor

namespace tutor::ui {

// The cue card ("Quick Tip"): a heading and a few lines of advice over a screen. Filled and
// placed by CueCards; Close stores the "Do not show again" box and hides the card.
class frmCueCard : public QDialog {
    Q_OBJECT
public:
    explicit frmCueCard(SystemMessages* messages, QWidget* parent = nullptr);

    QLabel* lblHeading = nullptr;
    QPlainTextEdit* lblContent = nullptr;
    QCheckBox* chkDoNotShowThisTip = nullptr;
    QPushButton* cmdDone = nullptr;
    QPushButton* cmdDoNotShowAgain = nullptr;
    QLabel* lblChoice = nullptr;
    QTimer* tmrExpire = nullptr;
    QTimer* tmrFlash = nullptr;

    void startFlashing(bool on);
    // Places the controls for the card's size and which of them are shown.
    void arrange();

signals:
    // The user closed the card (Close, a key, the window frame): store the box, then hide.
    void doneRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void flash();
    SystemMessages* m_messages;
    bool m_flashOn = false;
};

} // namespace tutor::ui
