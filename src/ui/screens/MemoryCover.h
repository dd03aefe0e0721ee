#pragma once

#include <QFrame>

#include "engine/MemoryCoverView.h"

class QLabel;

namespace tutor::ui {

// pnlHideQuestion: the panel that covers the answer area while the patient reads the cue,
// then the cue area while the patient answers from memory. Its instructions (lblMsg) can be
// clicked to start answering. It follows the cue area when the screen's layout changes.
class MemoryCover : public QFrame, public MemoryCoverView {
    Q_OBJECT
public:
    // form: the exercise screen's client area (the cover's parent); displayBox: pnlDisplayBox;
    // below: the control under the answer area (pnlUserMessage), or null when the answer
    // area reaches the bottom of the screen.
    MemoryCover(QWidget* form, QWidget* displayBox, QWidget* below);

    ScreenRect cueAreaRect() const override;
    void showMemoryCover(MemoryCoverPlace place, const std::string& caption, const std::string& instructions) override;
    bool memoryCoverVisible() const override;
    int memoryCoverTop() const override;

    QLabel* caption() const { return m_caption; }
    QLabel* lblMsg() const { return m_message; }

    // True while the patient recalls the cue: nothing may appear over the lesson then.
    bool coversCue() const { return !isHidden() && m_place == MemoryCoverPlace::CueArea; }

signals:
    void instructionsClicked();
    void recallStarted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void placeLabels();
    void fitMessage();

    QWidget* m_form;
    QWidget* m_displayBox;
    QWidget* m_below;
    QLabel* m_caption;
    QLabel* m_message;
    QString m_fullMessage; // the instructions as given, before fitting them to the cover
    MemoryCoverPlace m_place = MemoryCoverPlace::AnswerArea;
};

} // namespace tutor::ui
