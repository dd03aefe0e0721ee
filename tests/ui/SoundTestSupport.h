/*
 * Header-only tone file writer, scripted message boxes and instant waiter for sound and screen
 * tests.
 */
#pragma once

#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "app/EventWaiter.h"
#include "app/MessageBoxes.h"
#include "sound/WaveFile.h"

namespace tutor::testing {

// A tone of the given length as a 16 kHz mono PCM wave file.
inline void writeTone(const std::string& path, int milliseconds, double hz = 440.0)
{
    // There are 16 samples per millisecond at 16000 Hz, so 100 ms gives 1600 samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(16 * milliseconds));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hz * static_cast<double>(i) / 16000.0));
    std::ofstream(path, std::ios::binary) << pcmWaveBytes(samples, 16000, 1);
}

class ScriptedBoxes : public MessageBoxes {
public:
    struct Box {
        std::string text;
        int style;
        std::string title;
    };
    std::vector<Box> shown;
    // Answers given to show() in order, one per box. Once they are used up, show() answers for
    // itself.
    std::vector<int> answers;
    int show(const std::string& text, int style, const std::string& title) override
    {
        shown.push_back({text, style, title});
        if (answers.empty())
            return (style & 7) == vbYesNo ? vbYes : vbOK;
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    bool ask(const std::string&, const std::string&, std::string&) override { return false; }
};

// Waits without waiting: screen tests check what happens, not how long.
class InstantWaiter : public EventWaiter {
public:
    std::vector<int> waits;
    // The requested delays are kept in order so a test can check them.
    void waitMs(int ms) override { waits.push_back(ms); }
};

} // namespace tutor::testing
