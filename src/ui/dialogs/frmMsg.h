#pragma once

#include <QDialog>

#include <QFont>
#include <QRect>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/SoundEvent.h"

class QLabel;
class QPushButton;
class QTimer;

namespace tutor {

class SoundSink;
class SystemMessages;

} // namespace tutor

namespace tutor::ui {

// What the screen the box speaks over asks of it: text no smaller than its own and growing
// with it, and a place inside it that leaves clear what the feedback is about. Rectangles in
// screen coordinates.
struct ResponseBoxGuide {
    QFont screenText;             // the screen's own message text
    double answerPoints = 0;      // the answers' text (choices, typed answer): never larger than the box's
    double storyPoints = 0;       // the story's text, when one is shown
    double growth = 1.0;          // how far the screen's fonts have grown from its design
    QRect screen;                 // the box stays inside this
    std::vector<QRect> keepClear; // the cue, the question and the answers
    std::vector<QRect> rather;    // better left clear too, when there is room (the rest of a story)
};

// The response box ("Tutor Feedback"): the short feedback after an answer, with its sound
// event, a feedback picture that grows on screen, and a timed close. It will not close while
// the picture grows, so a close timer firing meanwhile is simply refused.
class frmMsg : public QDialog {
    Q_OBJECT
public:
    // sound may be null (silent); dataDir is the lesson data folder holding right1.gif ..
    // right3.gif and wrong.ico.
    frmMsg(SystemMessages& messages, SoundSink* sound, std::string dataDir, QWidget* parent = nullptr);

    // Shows the message for displayMs milliseconds with the sound event; returns when the
    // box has closed (at once when it was already up: it then shows the new message).
    void showResponse(const std::string& message, int displayMs, std::optional<SoundEvent> soundEvent);

    // The close timer, OK and Enter all ask through here; refused while animating.
    bool requestClose();
    bool animating() const { return m_animating; }

    // Picks 1..3 for right1.gif .. right3.gif, from the program's random source; without
    // one the box always shows right1.
    void setRightVariantSource(std::function<int()> source) { m_rightVariant = std::move(source); }
    void setDataDir(std::string dataDir) { m_dataDir = std::move(dataDir); }
    // Asked each time the box is shown; without one the box keeps its design size and goes
    // near the top of the screen.
    void setGuide(std::function<ResponseBoxGuide()> guide) { m_guide = std::move(guide); }

    QLabel* lblMsg = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* tmrSoundEffect = nullptr;
    QTimer* tmrCloseForm = nullptr;

signals:
    void pictureStep(int step); // after each growth step; lets tests act mid-animation

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void tmrSoundEffect_Timer();
    void growPicture(const QString& file);
    void arrange(int width);
    void placeOnScreen();

    SystemMessages& m_messages;
    SoundSink* m_sound;
    std::string m_dataDir;
    std::function<int()> m_rightVariant;
    std::optional<SoundEvent> m_soundEvent; // of the message shown, sounded by tmrSoundEffect
    std::function<ResponseBoxGuide()> m_guide;
    int m_width = 0;
    bool m_animating = false;
    QRect m_pictureRect;
};

} // namespace tutor::ui
