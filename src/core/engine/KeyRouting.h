#pragma once

#include "engine/EngineKey.h"

namespace tutor {

// What the exercise screen shows when a key arrives, as far as the key's owner depends on it.
struct KeyRoutingState {
    bool choices = false;           // the answer is picked from choices (not typed)
    bool answerShown = false;       // the correct answer is on screen, waiting to move on
    bool hintButtonVisible = false; // "Show Hint" is on screen
    bool fromTypingBox = false;     // the key was pressed in the typing box
};

// Whether the lesson session takes the key, or leaves it to the control that has the focus
// (the typing box keeps its arrows, Space and letters while an answer is being typed).
bool sessionTakesKey(EngineKey key, const KeyRoutingState& state);

// What a key the session takes does, given where the exercise stands.
enum class KeyAction {
    None,
    ExitLesson,
    ShowFieldData,   // Ctrl+Q: the lesson line's fields
    ToggleDebug,     // Ctrl+D
    DebugNext,       // Ctrl+N in debug mode: the next exercise
    MoveOn,          // the next exercise
    StoryKey,        // the story's own keys (cursor, pages, full page)
    HighlightFirst,  // Enter with no choice highlighted shows one rather than judge it
    Judge,           // Enter: the answer is given
    PreviousChoice,
    NextChoice,
    Hint,
    SpeakCue,
    SpeakAnswer,
    SpeakFocused,    // F5: the highlighted choice, or the story sentence at the cursor
};

struct SessionKeyState {
    bool idle = false;              // no exercise waiting for an answer
    bool answerShown = false;       // the correct answer is on screen
    bool answered = false;          // answered right, or the answer revealed
    bool choices = false;
    bool choiceHighlighted = false;
    bool hintButtonVisible = false;
    bool spokenExtras = false;      // the spoken cue and answer are part of the program
    bool cueSound = false;
    bool answerSound = false;
    bool debugMode = false;
};

KeyAction sessionKeyAction(EngineKey key, const SessionKeyState& state);

} // namespace tutor
