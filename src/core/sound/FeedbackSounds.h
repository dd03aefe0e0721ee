#pragma once

#include <string>

#include "base/RandomNumbers.h"

namespace tutor {

struct AppState;
class SystemMessages;

// Which wave file stands for each feedback event. The run's numbers are drawn once, at the
// first feedback, and kept until the program ends: the learner hears the same wrong and
// try-again sound all run, and "correct1.wav" more often than the other correct sounds.
class FeedbackSounds {
public:
    // The program's random source (drawsFrom), or a script of draws in tests.
    using Random = RandomDraw;

    FeedbackSounds(const AppState& app, SystemMessages& messages, Random random);

    // Full paths in the lesson folder. A missing correctN.wav falls back to correct1.wav;
    // missing wrong and try-again files are left to the player.
    std::string CorrectFeedbackWAV();
    std::string IncorrectFeedbackWav();
    std::string TryAgainFeedbackWav();

    // 0 until drawn.
    int correctNumber() const { return m_correctNumber; }
    int wrongNumber() const { return m_wrongNumber; }

    // "correct" + 3 -> "correct3.wav"
    static std::string fileName(const std::string& stem, int number);

private:
    void ensureNumbers();

    const AppState& m_app;
    SystemMessages& m_messages;
    Random m_random;
    int m_correctNumber = 0;
    int m_wrongNumber = 0;
};

} // namespace tutor
