#pragma once

#include <string>
#include <vector>

#include "app/EventWaiter.h"
#include "app/MessageBoxes.h"

namespace tutor::testing {

// A tone of the given length as a 16 kHz mono PCM wave file.
void writeTone(const std::string& path, int milliseconds, double hz = 440.0);

class ScriptedBoxes : public MessageBoxes {
public:
    struct Box {
        std::string text;
        int style;
        std::string title;
    };
    std::vector<Box> shown;
    std::vector<int> answers;
    int show(const std::string& text, int style, const std::string& title) override;
    bool ask(const std::string&, const std::string&, std::string&) override { return false; }
};

// Waits without waiting: screen tests check what happens, not how long.
class InstantWaiter : public EventWaiter {
public:
    std::vector<int> waits;
    void waitMs(int ms) override { waits.push_back(ms); }
};

} // namespace tutor::testing
