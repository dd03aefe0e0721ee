#include <gtest/gtest.h>

#include "engine/KeyRouting.h"

namespace tutor {
namespace {

// Which keys the session takes from the exercise screen, and which stay with the control
// that has the focus.
TEST(KeyRouting, session_or_focused_control_by_screen_state)
{
    using K = EngineKey;
    struct Row {
        K key;
        bool choices, answerShown, hintButton, fromTypingBox;
        bool taken;
    };
    const Row rows[] = {
        // Lesson keys go to the session whatever is on screen, even from the typing box.
        {K::Escape, false, false, false, true, true},
        {K::Enter, false, false, false, true, true},
        {K::CtrlQ, false, false, false, true, true},
        {K::CtrlD, false, false, false, true, true},
        {K::CtrlN, false, false, false, true, true},
        {K::F2, false, false, false, true, true},
        {K::F3, false, false, false, true, true},
        {K::F5, false, false, false, true, true},
        {K::F5, true, true, false, false, true},
        // Down: a choice step, a hint, or moving on; otherwise the typing box's.
        {K::Down, true, false, false, false, true},
        {K::Down, false, true, false, true, true},
        {K::Down, false, false, true, true, true},
        {K::Down, false, false, false, true, false},
        {K::Down, false, false, false, false, false},
        // Arrows, Space and the story keys belong to the typing box while typing.
        {K::Up, false, false, true, true, false},
        {K::Space, false, false, false, true, false},
        {K::Left, false, false, false, true, false},
        {K::Right, false, false, false, true, false},
        {K::Z, false, false, false, true, false},
        {K::PageDown, false, false, false, true, false},
        {K::F11, false, false, false, true, false},
        {K::Tab, false, false, false, true, false},
        // ...but not outside it, nor with choices, nor once the answer is shown.
        {K::Space, false, false, false, false, true},
        {K::PageUp, false, false, false, false, true},
        {K::Up, true, false, false, true, true},
        {K::Left, false, true, false, true, true},
        // Any other key only moves on from a shown answer.
        {K::Other, true, false, true, false, false},
        {K::Other, false, true, false, true, true},
        {K::Other, true, true, false, false, true},
    };
    for (const auto& r : rows) {
        const KeyRoutingState state{r.choices, r.answerShown, r.hintButton, r.fromTypingBox};
        EXPECT_EQ(sessionTakesKey(r.key, state), r.taken)
            << "key " << static_cast<int>(r.key) << " choices " << r.choices << " shown " << r.answerShown
            << " hint " << r.hintButton << " typing " << r.fromTypingBox;
    }
}

// What a key does in the session, by where the exercise stands.
TEST(KeyRouting, key_action_by_exercise_state)
{
    using K = EngineKey;
    using A = KeyAction;
    SessionKeyState waiting; // a choice exercise waiting, nothing highlighted
    waiting.choices = true;
    SessionKeyState highlighted = waiting;
    highlighted.choiceHighlighted = true;
    SessionKeyState shown = waiting;
    shown.answerShown = true;
    SessionKeyState idle;
    idle.idle = true;
    SessionKeyState answered = highlighted;
    answered.answered = true;
    SessionKeyState typing; // typed answer with the hint button
    typing.hintButtonVisible = true;
    SessionKeyState sounds = typing;
    sounds.spokenExtras = true;
    sounds.cueSound = true;
    sounds.answerSound = true;
    SessionKeyState noCueSound = sounds;
    noCueSound.cueSound = false;
    SessionKeyState debug = waiting;
    debug.debugMode = true;

    struct Row {
        const char* what;
        K key;
        SessionKeyState state;
        A action;
    };
    const Row rows[] = {
        {"escape leaves even with the answer shown", K::Escape, shown, A::ExitLesson},
        {"ctrl+q", K::CtrlQ, waiting, A::ShowFieldData},
        {"ctrl+d", K::CtrlD, waiting, A::ToggleDebug},
        {"ctrl+n outside debug mode", K::CtrlN, waiting, A::None},
        {"ctrl+n in debug mode", K::CtrlN, debug, A::DebugNext},
        {"story key while answering", K::PageDown, waiting, A::StoryKey},
        {"story key moves on from a shown answer", K::Z, shown, A::MoveOn},
        {"enter with nothing highlighted shows a choice", K::Enter, waiting, A::HighlightFirst},
        {"enter judges the highlighted choice", K::Enter, highlighted, A::Judge},
        {"enter judges a typed answer", K::Enter, typing, A::Judge},
        {"enter moves on from a shown answer", K::Enter, shown, A::MoveOn},
        {"enter moves on once answered", K::Enter, answered, A::MoveOn},
        {"enter between exercises", K::Enter, idle, A::None},
        {"up", K::Up, highlighted, A::PreviousChoice},
        {"up while typing", K::Up, typing, A::None},
        {"down asks for a hint when there is one", K::Down, typing, A::Hint},
        {"down steps through choices", K::Down, waiting, A::NextChoice},
        {"space steps through choices", K::Space, waiting, A::NextChoice},
        {"space while typing", K::Space, sounds, A::None},
        {"any key moves on from a shown answer", K::Other, shown, A::MoveOn},
        {"f2 speaks the cue", K::F2, sounds, A::SpeakCue},
        {"f2 without a cue sound", K::F2, noCueSound, A::None},
        {"f3 speaks the answer", K::F3, noCueSound, A::SpeakAnswer},
        {"f3 without the spoken extras", K::F3, typing, A::None},
        {"f2 moves on from a shown answer", K::F2, shown, A::MoveOn},
        {"f5 says the highlighted choice", K::F5, highlighted, A::SpeakFocused},
        {"f5 says, never moves on", K::F5, shown, A::SpeakFocused},
        {"f5 while typing", K::F5, typing, A::SpeakFocused},
    };
    for (const auto& r : rows)
        EXPECT_EQ(sessionKeyAction(r.key, r.state), r.action) << r.what;
}

} // namespace
} // namespace tutor
