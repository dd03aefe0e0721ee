/*
 * Tests the attempt state machine: apply(state, event, rules) returns the next state and a list of
 * effects, which describe() turns into strings such as "Highlight(2,1)" so that rows can compare
 * them as text. at() builds a starting state, choices(), typed() and with() build the rules, and
 * ev() and verdict() build the events. walk() runs a table of independent rows, checking both the
 * phase and the effects. The second test instead threads one state through several apply calls to
 * check the counters it keeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ExerciseAttempt.h"

namespace tutor {
namespace {

using P = AttemptPhase;
using K = AttemptEventKind;

// The exercise as the rows start it: four choices, nothing highlighted.
ExerciseAttempt at(P phase, int attempt = 0, int highlighted = -1, int hintLevel = 0)
{
    ExerciseAttempt s;
    s.phase = phase;
    s.attempt = attempt;
    s.choiceCount = 4;
    s.highlighted = highlighted;
    // With nothing highlighted, selected is 0. Otherwise it equals the highlight, as after a
    // click, where clicking 2 sets both.
    s.selected = highlighted < 0 ? 0 : highlighted;
    s.writtenHintLevel = hintLevel;
    return s;
}

AttemptRules choices()
{
    // The defaults stand for a choice lesson with feedback, cue and moving on after a right
    // answer. Rows such as "right at the first try" expect Praise and MoveOn from them.
    return {};
}

AttemptRules typed(bool writtenHints = true)
{
    AttemptRules r;
    // mode and lessonMode are both Typed here. A choice answer inside a typed lesson, which
    // nextStep counts as late, is not built by these rows.
    r.mode = ResponseMode::Typed;
    r.lessonMode = ResponseMode::Typed;
    r.writtenHintsOn = writtenHints;
    return r;
}

// Works on a copy of r. The argument order is feedback, hints, cue, so with(typed(), true, false,
// true) means hints are off.
AttemptRules with(AttemptRules r, bool feedback, bool hints, bool cue, AfterRight after = AfterRight::MoveOn)
{
    r.feedback = feedback;
    r.hintsAllowed = hints;
    r.cueAllowed = cue;
    r.afterRight = after;
    return r;
}

AttemptEvent ev(K kind, int index = -1)
{
    // Index -1 is for events that name no choice.
    return AttemptEvent::of(kind, index);
}

AttemptEvent verdict(bool right, bool triesUsedUp = false)
{
    AttemptEvent e = ev(K::Verdict);
    // flag carries whether the answer was right. triesUsedUp marks a reveal that hints brought
    // about rather than wrong answers, which the table expects as Reveal(250,0) with no flag.
    e.flag = right;
    e.triesUsedUp = triesUsedUp;
    return e;
}

// Expected effect strings for the continue and try-different messages, built from the engine's own
// constants so the rows don't repeat their wording.
const std::string kContinue = std::string("SayMessage(-1,-1,\"") + kContinueMessage + "\")";
const std::string kTryDifferent = std::string("SayMessage(-1,-1,\"") + kTryDifferentMessage + "\")";

// what labels failures; from, rules and event are the input; phase and effects are the expected
// outcome.
struct Row {
    const char* what;
    ExerciseAttempt from;
    AttemptRules rules;
    AttemptEvent event;
    P phase;
    std::vector<std::string> effects;
};

std::vector<std::string> described(const std::vector<AttemptEffect>& effects)
{
    // Keeps the effects' order, so each row checks the order as well as the contents.
    std::vector<std::string> out;
    for (const auto& e : effects)
        out.push_back(describe(e));
    return out;
}

void walk(const std::vector<Row>& rows)
{
    for (const Row& r : rows) {
        // Every row starts from its own state, so nothing carries over between rows.
        const AttemptStep step = apply(r.from, r.event, r.rules);
        // Compares names rather than enum values, so a failure prints readable phases.
        EXPECT_STREQ(phaseName(step.state.phase), phaseName(r.phase)) << r.what;
        EXPECT_EQ(described(step.effects), r.effects) << r.what;
    }
}

// The states of the exercise on screen, as the engine's README draws them: each arrow is a row.
TEST(ExerciseAttempt, the_table_of_phases_events_and_effects)
{
    // Highlight(a,b) reads as the new highlight and then the one it replaced, -1 for none:
    // hovering 2 over 1 gives Highlight(2,1). Reveal's first number matches nextStep's pauseMs,
    // 500 after choices and 250 after typing. Choices reveal at attempt 2 and typing at attempt 4;
    // before that a wrong typed answer brings the next written hint. In JustJudged most new input
    // returns to Waiting, but Up and a second Submit first say to try a different answer and stay
    // judged.
    walk({
        // Presenting: put on screen, then waiting.
        {"shown", at(P::Presenting), choices(), ev(K::Shown), P::Waiting, {}},
        {"no choosing before it is shown", at(P::Presenting), choices(), ev(K::Hover, 1), P::Presenting, {}},
        {"no click before it is shown", at(P::Presenting), choices(), ev(K::Click, 1), P::Presenting, {}},

        // Waiting: choosing.
        {"hover highlights", at(P::Waiting), choices(), ev(K::Hover, 1), P::Waiting, {"Highlight(1,-1)"}},
        {"hover moves the highlight", at(P::Waiting, 0, 1), choices(), ev(K::Hover, 2), P::Waiting,
         {"Highlight(2,1)"}},
        {"hover off the choices", at(P::Waiting), choices(), ev(K::Hover, 7), P::Waiting, {}},
        {"typed lessons have no choices to hover", at(P::Waiting), typed(), ev(K::Hover, 1), P::Waiting, {}},
        {"first click highlights", at(P::Waiting), choices(), ev(K::Click, 2), P::Waiting, {"Highlight(2,-1)"}},
        {"second click gives the answer", at(P::Waiting, 0, 2), choices(), ev(K::Click, 2), P::Waiting,
         {"PlayClick(-1,-1)", "Submit(-1,-1)"}},
        {"click off the choices", at(P::Waiting), choices(), ev(K::Click, 4), P::Waiting, {}},
        {"double click gives the answer", at(P::Waiting), choices(), ev(K::DoubleClick, 3), P::Waiting,
         {"Highlight(3,-1)", "Submit(-1,-1)"}},
        {"down from nothing highlights the first", at(P::Waiting), choices(), ev(K::NextChoice), P::Waiting,
         {"ClearPrompt(-1,-1)", "Highlight(0,-1)"}},
        {"up from nothing highlights the last", at(P::Waiting), choices(), ev(K::PreviousChoice), P::Waiting,
         {"ClearPrompt(-1,-1)", "Highlight(3,-1)"}},
        {"down wraps round", at(P::Waiting, 0, 3), choices(), ev(K::NextChoice), P::Waiting,
         {"ClearPrompt(-1,-1)", "Highlight(0,3)"}},
        {"Enter with nothing highlighted shows the first", at(P::Waiting), choices(), ev(K::FirstChoice),
         P::Waiting, {"Highlight(0,-1)"}},
        {"typing clears memory practice's prompt", at(P::Waiting), typed(), ev(K::TypingChanged), P::Waiting,
         {"ClearPrompt(-1,-1)"}},
        {"the cue by itself while waiting", at(P::Waiting), choices(), ev(K::CueTimer), P::Waiting,
         {"AutoCue(-1,-1)"}},
        {"Next does nothing while waiting", at(P::Waiting), choices(), ev(K::NextAsked), P::Waiting, {}},

        // Waiting --answer--> judged.
        {"an answer is judged", at(P::Waiting), choices(), ev(K::Submit), P::JustJudged, {"Judge(-1,-1)"}},
        {"right at the first try: praise and move on", at(P::JustJudged, 1), choices(), verdict(true), P::Done,
         {"Praise(-1,-1)", "MoveOn(-1,-1)"}},
        {"right after a miss is listed", at(P::JustJudged, 2), choices(), verdict(true), P::Done,
         {"RightAfterMiss(-1,-1)", "Praise(-1,-1)", "MoveOn(-1,-1)"}},
        {"wrong choice, a try left: the highlight goes", at(P::JustJudged, 1, 2), choices(), verdict(false),
         P::JustJudged, {"TryAgainChoices(2,-1)"}},
        {"wrong typed, a try left: the next written hint", at(P::JustJudged, 1), typed(), verdict(false),
         P::JustJudged, {"WrittenHint(1,-1)", "RecordHint(1,0,flag)", "TryAgainTyped(-1,-1)"}},
        {"wrong typed without hints", at(P::JustJudged, 1), typed(false), verdict(false), P::JustJudged,
         {"SayMessage(-1,-1,\"Try again.\")", "TryAgainTyped(-1,-1)"}},
        {"second wrong choice reveals", at(P::JustJudged, 2), choices(), verdict(false), P::JustJudged,
         {"Reveal(500,1,flag)"}},
        {"fourth wrong typed reveals", at(P::JustJudged, 4), typed(), verdict(false), P::JustJudged,
         {"Reveal(250,1,flag)"}},
        {"hints used up the tries: shown, not wrong", at(P::JustJudged, 4), typed(), verdict(false, true),
         P::JustJudged, {"Reveal(250,0)"}},
        {"a verdict only follows an answer", at(P::Waiting, 1), choices(), verdict(true), P::Waiting, {}},

        // JustJudged --first new input--> Waiting.
        {"hover after a wrong answer resumes", at(P::JustJudged, 1), choices(), ev(K::Hover, 0), P::Waiting,
         {"Highlight(0,-1)"}},
        {"click after a wrong answer resumes", at(P::JustJudged, 1), choices(), ev(K::Click, 1), P::Waiting,
         {"Highlight(1,-1)"}},
        {"down after a wrong answer resumes", at(P::JustJudged, 1), choices(), ev(K::NextChoice), P::Waiting,
         {"ClearPrompt(-1,-1)", "Highlight(0,-1)"}},
        {"Enter after a wrong answer resumes", at(P::JustJudged, 1), choices(), ev(K::FirstChoice), P::Waiting,
         {"Highlight(0,-1)"}},
        {"typing after a wrong answer resumes", at(P::JustJudged, 1), typed(), ev(K::TypingChanged), P::Waiting,
         {"ClearPrompt(-1,-1)"}},
        {"up after a wrong answer says it was wrong", at(P::JustJudged, 1), choices(), ev(K::PreviousChoice),
         P::JustJudged, {"ClearPrompt(-1,-1)", kTryDifferent, "Highlight(3,-1)"}},
        {"double click after a wrong answer judges at once", at(P::JustJudged, 1), choices(),
         ev(K::DoubleClick, 1), P::JustJudged, {"Highlight(1,-1)", "Submit(-1,-1)"}},
        {"a second answer says the first was wrong", at(P::JustJudged, 1), choices(), ev(K::Submit),
         P::JustJudged, {kTryDifferent, "Judge(-1,-1)"}},
        {"no cue by itself after a wrong answer", at(P::JustJudged, 1), choices(), ev(K::CueTimer),
         P::JustJudged, {}},

        // Reveal --> AnswerShown.
        {"the answer's choice is marked", at(P::JustJudged, 2), choices(), ev(K::ShowAnswer, 1), P::AnswerShown,
         {"Highlight(1,-1)", "MarkAnswer(1,-1)"}},
        {"the typed answer is written in", at(P::JustJudged, 4), typed(), ev(K::ShowAnswer), P::AnswerShown,
         {"ShowTypedAnswer(-1,-1)"}},

        // AnswerShown: any input asks to go on; Next moves on.
        {"Next moves on", at(P::AnswerShown, 2), choices(), ev(K::NextAsked), P::AnswerShown, {"MoveOn(-1,-1)"}},
        {"a click asks to go on", at(P::AnswerShown, 2), choices(), ev(K::Click, 0), P::AnswerShown, {kContinue}},
        {"typing asks to go on", at(P::AnswerShown, 4), typed(), ev(K::TypingChanged), P::AnswerShown,
         {kContinue}},
        {"an answer is refused with a sound", at(P::AnswerShown, 2), choices(), ev(K::Submit), P::AnswerShown,
         {kContinue, "Attention(-1,-1)"}},
        {"hover is ignored", at(P::AnswerShown, 2), choices(), ev(K::Hover, 1), P::AnswerShown, {}},

        // Hints: asking is an attempt; the fourth uses up the tries.
        {"a written hint asked for", at(P::Waiting), typed(), ev(K::HintAsked), P::Waiting,
         {"WrittenHint(1,-1)", "RecordHint(1,3,flag)", "Focus(-1,-1)"}},
        {"the fourth hint shows the answer", at(P::Waiting, 3, -1, 3), typed(), ev(K::HintAsked), P::Waiting,
         {"WrittenHint(3,-1)", "RecordHint(3,3)", "Focus(-1,-1)", "Submit(-1,-1,flag)"}},
        {"a hint past the shown answer moves on", at(P::AnswerShown, 3, -1, 3), typed(), ev(K::HintAsked),
         P::AnswerShown, {"WrittenHint(3,-1)", "RecordHint(3,3)", "Focus(-1,-1)", "MoveOn(-1,-1)"}},
        {"a spoken hint asked for", at(P::Waiting), typed(), ev(K::SpokenHintAsked), P::Waiting,
         {"SpokenHint(-1,-1)", "Focus(-1,-1)"}},
        {"the cue asked for", at(P::Waiting), typed(), ev(K::CueAsked), P::Waiting,
         {"SpeakCue(-1,-1)", "Focus(-1,-1)"}},

        // Any phase --Escape, Exit, closing--> Done, which takes nothing.
        {"the lesson ends while waiting", at(P::Waiting), choices(), ev(K::End), P::Done, {}},
        {"the lesson ends on a shown answer", at(P::AnswerShown), choices(), ev(K::End), P::Done, {}},
        {"done takes no answer", at(P::Done, 1), choices(), ev(K::Submit), P::Done, {}},
        {"done takes no click", at(P::Done, 1, 1), choices(), ev(K::Click, 1), P::Done, {}},
        {"done takes no hint", at(P::Done, 1), typed(), ev(K::HintAsked), P::Done, {}},
    });
}

TEST(ExerciseAttempt, steps_keep_count_of_attempts_highlight_and_hint_level)
{
    const AttemptRules rules = typed();
    ExerciseAttempt s = apply(at(P::Presenting), ev(K::Shown), rules).state;
    // Asking for a hint counts as an attempt: attempt goes from 0 to 1 along with the hint level.
    s = apply(s, ev(K::HintAsked), rules).state;
    EXPECT_EQ(s.attempt, 1);
    EXPECT_EQ(s.writtenHintLevel, 1);
    // Submitting adds one more attempt, so attempt is 2.
    s = apply(s, ev(K::Submit), rules).state;
    EXPECT_EQ(s.attempt, 2);
    // The verdict leaves attempt alone but raises the written hint level from 1 to 2.
    s = apply(s, verdict(false), rules).state;
    EXPECT_EQ(s.writtenHintLevel, 2) << "a wrong typed answer brings the next hint";
    EXPECT_FALSE(s.correct);
    s = apply(s, ev(K::Submit), rules).state;
    s = apply(s, verdict(true), rules).state;
    EXPECT_TRUE(s.correct);
    EXPECT_EQ(s.phase, P::Done);

    // The same checks for choices, starting from a waiting state with nothing highlighted.
    ExerciseAttempt c = apply(at(P::Waiting), ev(K::Click, 2), choices()).state;
    EXPECT_EQ(c.highlighted, 2);
    EXPECT_EQ(c.selected, 2);
    c = apply(c, ev(K::Submit), choices()).state;
    c = apply(c, verdict(false), choices()).state;
    // The wrong choice's highlight is cleared to -1, while selected stays at 2.
    EXPECT_EQ(c.highlighted, -1) << "a wrong choice loses its highlight";
    EXPECT_EQ(c.selected, 2) << "the keys move on from the choice last made";
    // ShowAnswer sets revealed, which at() leaves unset in the table rows. After that, Submit
    // brings no effects at all.
    c = apply(c, ev(K::ShowAnswer, 1), choices()).state;
    EXPECT_TRUE(c.revealed);
    EXPECT_EQ(apply(c, ev(K::Submit), choices()).effects.size(), 0u) << "a revealed answer is not judged again";
}

// Rules a lesson may set: no feedback, no hints, no cue, or waiting for Next after a right answer.
TEST(ExerciseAttempt, lesson_rules_change_the_effects_not_the_phases)
{
    // Argument order is feedback, hints, cue: quiet turns only feedback off, noHints only hints,
    // noCue only the cue.
    const AttemptRules quiet = with(choices(), false, true, true);
    const AttemptRules quietTyped = with(typed(), false, true, true);
    const AttemptRules noHints = with(typed(), true, false, true);
    const AttemptRules noCue = with(choices(), true, true, false);
    const AttemptRules waitForNext = with(choices(), true, true, true, AfterRight::WaitForNext);
    // The quiet rules add ",quiet" to the same effects rather than dropping them. A right answer
    // after a miss is listed even without feedback. WaitForNext ends in AnswerShown with ShowNext
    // in place of MoveOn.
    walk({
        {"no feedback: right moves on without praise", at(P::JustJudged, 1), quiet, verdict(true), P::Done,
         {"MoveOn(-1,-1)"}},
        {"no feedback: right after a miss is still listed", at(P::JustJudged, 2), quiet, verdict(true), P::Done,
         {"RightAfterMiss(-1,-1)", "MoveOn(-1,-1)"}},
        {"no feedback: a wrong choice tries again quietly", at(P::JustJudged, 1, 0), quiet, verdict(false),
         P::JustJudged, {"TryAgainChoices(0,-1,quiet)"}},
        {"no feedback: a wrong typed answer tries again quietly", at(P::JustJudged, 1), quietTyped,
         verdict(false), P::JustJudged, {"WrittenHint(1,-1)", "RecordHint(1,0,flag)", "TryAgainTyped(-1,-1,quiet)"}},
        {"no feedback: the answer is shown quietly", at(P::JustJudged, 2), quiet, verdict(false), P::JustJudged,
         {"Reveal(500,1,flag,quiet)"}},
        {"no hints: a wrong typed answer brings none", at(P::JustJudged, 1), noHints, verdict(false),
         P::JustJudged, {"SayMessage(-1,-1,\"Try again.\")", "TryAgainTyped(-1,-1)"}},
        {"no hints: asking does nothing and costs no try", at(P::Waiting), noHints, ev(K::HintAsked), P::Waiting,
         {}},
        {"no hints: no spoken hint either", at(P::Waiting), noHints, ev(K::SpokenHintAsked), P::Waiting,
         {"Focus(-1,-1)"}},
        {"no cue: not by itself", at(P::Waiting), noCue, ev(K::CueTimer), P::Waiting, {}},
        {"no cue: not when asked", at(P::Waiting), noCue, ev(K::CueAsked), P::Waiting, {"Focus(-1,-1)"}},
        {"wait for Next: right stays on screen", at(P::JustJudged, 1), waitForNext, verdict(true), P::AnswerShown,
         {"Praise(-1,-1)", "ShowNext(-1,-1)"}},
        {"wait for Next: then Next moves on", at(P::AnswerShown, 1), waitForNext, ev(K::NextAsked), P::AnswerShown,
         {"MoveOn(-1,-1)"}},
    });
    // Checked apart from the table, since walk compares only phase and effects: a refused hint
    // leaves attempt at 0.
    EXPECT_EQ(apply(at(P::Waiting), ev(K::HintAsked), noHints).state.attempt, 0);
}

} // namespace
} // namespace tutor
