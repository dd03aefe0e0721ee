#pragma once

#include <QFrame>

#include "engine/MemoryCoverView.h"

class QLabel;

namespace tutor {

// pnlHideQuestion: the panel that covers the answer area while the patient reads the cue,
// then the cue area while the patient answers from memory. Its instructions (lblMsg) can be
// clicked to start answering.
class MemoryCover : public QFrame, public MemoryCoverView {
    Q_OBJECT
public:
    // form: the exercise screen (the cover's parent); displayBox: pnlDisplayBox;
    // userMessage: pnlUserMessage.
    MemoryCover(QWidget* form, QWidget* displayBox, QWidget* userMessage);

    ScreenRect cueAreaRect() const override;
    int userMessageTop() const override;
    int innerWidth() const override;
    void showMemoryCover(const ScreenRect& where, const std::string& caption, const std::string& instructions) override;
    bool memoryCoverVisible() const override;
    int memoryCoverTop() const override;

    QLabel* caption() const { return m_caption; }
    QLabel* lblMsg() const { return m_message; }

signals:
    void instructionsClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_form;
    QWidget* m_displayBox;
    QWidget* m_userMessage;
    QLabel* m_caption;
    QLabel* m_message;
};

} // namespace tutor
