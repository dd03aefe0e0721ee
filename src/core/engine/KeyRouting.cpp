#include "engine/KeyRouting.h"

namespace tutor {

bool sessionTakesKey(EngineKey key, const KeyRoutingState& state)
{
    switch (key) {
    case EngineKey::Escape:
    case EngineKey::Enter:
    case EngineKey::CtrlQ:
    case EngineKey::CtrlD:
    case EngineKey::CtrlN:
    case EngineKey::F2:
    case EngineKey::F3:
    case EngineKey::F5:
        return true;
    case EngineKey::Down:
        // Down asks for a hint when the hint button is there; in a typing box without one it
        // stays the box's key.
        return state.choices || state.answerShown || state.hintButtonVisible;
    case EngineKey::Up:
    case EngineKey::Tab:
    case EngineKey::Space:
    case EngineKey::Left:
    case EngineKey::Right:
    case EngineKey::Z:
    case EngineKey::F11:
    case EngineKey::PageUp:
    case EngineKey::PageDown:
        // In a typed answer these keys belong to the typing box.
        return state.choices || state.answerShown || !state.fromTypingBox;
    case EngineKey::Other:
        // Any key goes on once the answer is shown.
        return state.answerShown;
    }
    return false;
}

KeyAction sessionKeyAction(EngineKey key, const SessionKeyState& s)
{
    switch (key) {
    case EngineKey::Escape:
        return KeyAction::ExitLesson;
    case EngineKey::CtrlQ:
        return KeyAction::ShowFieldData;
    case EngineKey::CtrlD:
        return KeyAction::ToggleDebug;
    case EngineKey::CtrlN:
        return s.debugMode ? KeyAction::DebugNext : KeyAction::None;
    case EngineKey::F5:
        // Hearing a word again never moves on, even from a shown answer.
        return KeyAction::SpeakFocused;
    case EngineKey::Left:
    case EngineKey::Right:
    case EngineKey::Z:
    case EngineKey::F11:
    case EngineKey::PageUp:
    case EngineKey::PageDown:
        return s.answerShown ? KeyAction::MoveOn : KeyAction::StoryKey;
    case EngineKey::Enter:
        if (s.answerShown)
            return KeyAction::MoveOn;
        if (s.idle)
            return KeyAction::None;
        if (s.answered)
            return KeyAction::MoveOn;
        if (s.choices && !s.choiceHighlighted)
            return KeyAction::HighlightFirst;
        return KeyAction::Judge;
    case EngineKey::Up:
    case EngineKey::Down:
    case EngineKey::Tab:
    case EngineKey::Space:
    case EngineKey::F2:
    case EngineKey::F3:
    case EngineKey::Other:
        break;
    }
    // Any other key moves on from a shown answer.
    if (s.answerShown)
        return KeyAction::MoveOn;
    switch (key) {
    case EngineKey::Up:
        return s.choices ? KeyAction::PreviousChoice : KeyAction::None;
    case EngineKey::Down:
        if (s.hintButtonVisible)
            return KeyAction::Hint;
        [[fallthrough]];
    case EngineKey::Tab:
    case EngineKey::Space:
        return s.choices ? KeyAction::NextChoice : KeyAction::None;
    case EngineKey::F2:
        return s.spokenExtras && s.cueSound ? KeyAction::SpeakCue : KeyAction::None;
    case EngineKey::F3:
        return s.spokenExtras && s.answerSound ? KeyAction::SpeakAnswer : KeyAction::None;
    default:
        return KeyAction::None;
    }
}

} // namespace tutor
