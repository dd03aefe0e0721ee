#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tutor {

// The hover-hint rules, free of windows: the view reports requests, timer ticks, pointer
// moves and button presses; the answer says what to do. Windows are opaque ids (0 = none).
class HoverHintLogic {
public:
    using WindowId = std::uintptr_t;

    static constexpr int kShowDelayMs = 750;
    static constexpr int kRecentMs = 250;
    static constexpr int kDestroyMs = 10000;
    static constexpr const char* kNoHelp = "* No help *";

    struct Actions {
        bool ignored = false;
        bool capture = false;        // start watching the pointer
        bool release = false;        // stop watching it
        bool startShowTimer = false; // show after kShowDelayMs
        bool stopShowTimer = false;
        bool showNow = false;        // show text() now
        bool hide = false;
        bool startRecentTimer = false;
        bool stopRecentTimer = false;
        bool startDestroyTimer = false; // (re)start the 10 s close
        bool close = false;          // close the hint window
        bool passClickOn = false;    // hand the button press to the window under the pointer
    };

    // A control asks for its hint while the pointer rests on windowUnderPointer.
    Actions request(std::string_view text, WindowId windowUnderPointer, bool mouseButtonDown);
    Actions showTimerFired(WindowId windowUnderPointer);
    // Only while captured.
    Actions pointerMoved(WindowId windowUnderPointer);
    Actions recentTimerFired();
    Actions buttonPressed();
    Actions destroyTimerFired();

    const std::string& text() const { return m_shownText; }
    bool captured() const { return m_captured; }
    bool recent() const { return m_recent; }
    bool visible() const { return m_visible; }

private:
    std::string m_text;
    std::string m_shownText;
    WindowId m_window = 0;
    bool m_recent = false;
    bool m_captured = false;
    bool m_visible = false;
};

} // namespace tutor
