#pragma once

#include <string>

#include "engine/EngineFakes.h"
#include "engine/LessonSession.h"
#include "fakes/Fakes.h"

namespace tutor::testing {

// How a patient answers a session on a fake screen; shared by the session harnesses.

// Keys are ignored within half a second of the last one: step the clock first.
inline void pressKey(LessonSession& session, FakeClock& clock, EngineKey key)
{
    clock.ms += 600;
    session.onKey(key);
}

inline void typeAnswer(LessonSession& session, FakeExerciseView& view, const std::string& text)
{
    view.fillin = text;
    session.onFillinChanged();
}

// Selects and submits the label showing text (first click selects, second submits).
inline void chooseAnswer(LessonSession& session, const FakeExerciseView& view, const std::string& text)
{
    const int i = view.labelOf(text);
    session.onChoiceClick(i);
    session.onChoiceClick(i);
}

// A wrong choice on screen, or empty text when there is none.
inline std::string wrongChoiceOnScreen(const LessonSession& session, const FakeExerciseView& view)
{
    for (int i = 0; i < view.choiceCount; ++i)
        if (view.captions[static_cast<std::size_t>(i)] != session.snapshot().texts.answer)
            return view.captions[static_cast<std::size_t>(i)];
    return {};
}

} // namespace tutor::testing
