#pragma once

namespace tutor {

// Keys the exercise screen hands to the session (it sees every key first).
enum class EngineKey {
    Escape,
    Enter,
    Up,
    Down,
    Left,
    Right,
    Tab,
    Space,
    F2,
    F3,
    F5, // say aloud what has the focus
    F11,
    PageUp,
    PageDown,
    Z,
    CtrlQ,
    CtrlD,
    CtrlN,
    Other,
};

} // namespace tutor
