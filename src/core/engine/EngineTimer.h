#pragma once

namespace tutor {

// The timers of the exercise screen. The session asks the view to start or stop one and
// hears back through LessonSession::onTimer.
enum class EngineTimer {
    ClearThePrompt,   // memory training: end the reading phase
    PlaySentenceCue,  // play the cue sound a second after the exercise is shown
    Blink,            // switched off with the others; no lesson path starts it
    Timer1,           // likewise
};

} // namespace tutor
