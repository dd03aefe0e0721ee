/*
 * Implements the attempt table. apply takes an exercise's attempt state, one event and the rules,
 * and returns the next state with an ordered list of effects for the caller to carry out; it draws
 * nothing itself. Submitting moves the phase to JustJudged and emits Judge; the caller then sends
 * a Verdict event, and nextStep decides between praise, another try or revealing the answer. The
 * phases are Presenting, Waiting, JustJudged, AnswerShown and Done, and most events check the
 * phase before acting. phaseName and describe turn phases and effects into readable text.
 */
#include "engine/ExerciseAttempt.h"

#include "engine/Judging.h"

namespace tutor {

const char* const kContinueMessage = "Please press <enter> or click here to continue.";
const char* const kTryDifferentMessage = "That answer is incorrect, try a different answer.";

namespace {

using P = AttemptPhase;
using E = EffectKind;

// Index and other default to -1, meaning no index.
AttemptEffect effect(EffectKind kind, int index = -1, int other = -1, bool flag = false)
{
    AttemptEffect e;
    e.kind = kind;
    e.index = index;
    e.other = other;
    e.flag = flag;
    return e;
}

AttemptEffect say(const std::string& text)
{
    AttemptEffect e = effect(E::SayMessage);
    e.text = text;
    return e;
}

// One step of the table, built up as the rules of the event are walked.
struct Stepper {
    // A copy of the incoming state, returned by apply, so the caller's own state is never
    // modified.
    ExerciseAttempt s;
    std::vector<AttemptEffect> fx;

    // A wrong answer's message stays until the patient does something new.
    void resume()
    {
        // Leaving JustJudged on any new action means inputAllowed stops repeating the wrong-answer
        // message after the first time.
        if (s.phase == P::JustJudged)
            s.phase = P::Waiting;
    }

    // Whether input is taken where the exercise stands; says why not, or that the last answer
    // was wrong.
    bool inputAllowed()
    {
        // AnswerShown refuses input and asks the patient to continue. JustJudged allows input but
        // says again that the answer was wrong.
        switch (s.phase) {
        case P::AnswerShown:
            fx.push_back(say(kContinueMessage));
            return false;
        case P::JustJudged:
            fx.push_back(say(kTryDifferentMessage));
            return true;
        case P::Presenting:
        case P::Waiting:
        case P::Done:
            return true;
        }
        return true;
    }

    void highlight(int index)
    {
        if (index < 0 || index >= s.choiceCount)
            return;
        // other names the label to restore. It is -1 when nothing was highlighted or the same
        // label is highlighted again, so draw resets nothing.
        const int previous = s.highlighted >= 0 && s.highlighted != index ? s.highlighted : -1;
        s.highlighted = index;
        s.selected = index;
        fx.push_back(effect(E::Highlight, index, previous));
    }

    void moveHighlight(int step)
    {
        if (s.choiceCount < 1)
            return;
        // With no highlight on screen the first step shows one at the start (or the end) of the list.
        int next = s.highlighted < 0 ? (step > 0 ? 0 : s.choiceCount - 1) : s.selected + step;
        // The highlight wraps around: with 3 choices, one step down from index 2 gives 0, and one
        // step up from 0 gives 2.
        if (next > s.choiceCount - 1)
            next = 0;
        if (next < 0)
            next = s.choiceCount - 1;
        // The selection moves even when input is refused, as when the answer is shown, but the
        // highlight on screen stays where it was.
        s.selected = next;
        if (inputAllowed())
            highlight(next);
    }

    bool choosing() const { return s.phase == P::Waiting; }

    // The level rises, up to 3, only when written hints are on, yet a WrittenHint effect is sent
    // every time, even at the cap. An unasked hint (after a wrong typed answer) records only a
    // rise. An asked hint counts as an attempt when either hint kind is on, and its RecordHint
    // other packs 1 for counted with 2 for asked.
    void writtenHint(const AttemptRules& rules, bool asked)
    {
        bool rose = false;
        if (s.writtenHintLevel < 3 && rules.writtenHintsOn) {
            ++s.writtenHintLevel;
            rose = true;
        }
        fx.push_back(effect(E::WrittenHint, s.writtenHintLevel));
        if (!asked) {
            if (rose)
                fx.push_back(effect(E::RecordHint, s.writtenHintLevel, 0, true));
            return;
        }
        // Asking for a hint is an attempt, when there are hints to give.
        const bool counted = rules.writtenHintsOn || rules.spokenHintsOn;
        if (counted)
            ++s.attempt;
        if (rose || counted)
            fx.push_back(effect(E::RecordHint, s.writtenHintLevel, (counted ? 1 : 0) | 2, rose));
    }

    void verdict(const AttemptEvent& ev, const AttemptRules& rules)
    {
        // Written hints count for nextStep only when they are both switched on and allowed.
        // triesUsedUp and the event's flag come from the Verdict event.
        AttemptState state;
        state.mode = rules.mode;
        state.lessonMode = rules.lessonMode;
        state.attempt = s.attempt;
        state.triesUsedUp = ev.triesUsedUp;
        state.writtenHintsOn = rules.writtenHintsOn && rules.hintsAllowed;
        const NextStep step = nextStep(state, ev.flag);
        switch (step.action) {
        case AfterAnswer::Praise:
            s.correct = true;
            if (step.rightAfterMiss)
                fx.push_back(effect(E::RightAfterMiss));
            if (rules.feedback)
                fx.push_back(effect(E::Praise));
            // WaitForNext stops in AnswerShown until NextAsked arrives; otherwise the phase goes
            // to Done and MoveOn follows at once.
            if (rules.afterRight == AfterRight::WaitForNext) {
                s.phase = P::AnswerShown;
                fx.push_back(effect(E::ShowNext));
            } else {
                s.phase = P::Done;
                fx.push_back(effect(E::MoveOn));
            }
            return;
        case AfterAnswer::TryAgain: {
            if (rules.mode == ResponseMode::Choices) {
                // The wrong pick's index goes out with the effect, and the highlight is then
                // forgotten in the state. The next Down or Up therefore starts again from the top
                // or the bottom of the list.
                AttemptEffect again = effect(E::TryAgainChoices, s.highlighted);
                s.highlighted = -1;
                again.feedback = rules.feedback;
                fx.push_back(again);
                return;
            }
            // In typed mode a wrong answer brings either the next written hint, recorded as not
            // asked, or a plain "Try again." message.
            if (step.nextWrittenHint)
                writtenHint(rules, false);
            else
                fx.push_back(say("Try again."));
            AttemptEffect again = effect(E::TryAgainTyped);
            again.feedback = rules.feedback;
            fx.push_back(again);
            return;
        }
        case AfterAnswer::Reveal:
            break;
        }
        // index carries the pause in milliseconds, other whether a word was missed, and flag the
        // wrong-answer feedback. The phase stays JustJudged until a ShowAnswer event comes.
        AttemptEffect reveal = effect(E::Reveal, step.pauseMs, step.missedWord ? 1 : 0, step.wrongFeedback);
        reveal.feedback = rules.feedback;
        fx.push_back(reveal);
    }
};

} // namespace

AttemptStep apply(const ExerciseAttempt& state, const AttemptEvent& ev, const AttemptRules& rules)
{
    Stepper st{state, {}};
    const bool choices = rules.mode == ResponseMode::Choices;
    // Click and DoubleClick ignore choices outside 0 to choiceCount-1.
    const bool inRange = ev.index >= 0 && ev.index < state.choiceCount;
    switch (ev.kind) {
    case AttemptEventKind::Shown:
        if (st.s.phase == P::Presenting)
            st.s.phase = P::Waiting;
        break;
    case AttemptEventKind::Hover:
        if (!choices)
            break;
        st.resume();
        if (st.choosing() && st.inputAllowed())
            st.highlight(ev.index);
        break;
    case AttemptEventKind::Click:
        if (!choices || !inRange)
            break;
        st.resume();
        // With the answer shown, a click only repeats the continue message.
        if (st.s.phase == P::AnswerShown) {
            st.inputAllowed();
            break;
        }
        if (!st.choosing())
            break;
        // The first click on a choice highlights it and a second click on the same choice submits
        // it. Because a click right after a wrong answer resumes to Waiting first, that click can
        // also count.
        if (st.s.highlighted == ev.index) {
            st.fx.push_back(effect(E::PlayClick));
            st.fx.push_back(effect(E::Submit));
        } else {
            st.highlight(ev.index);
        }
        break;
    case AttemptEventKind::DoubleClick:
        // A double click skips the highlight-first rule and submits at once, from Waiting or
        // straight after a wrong answer.
        if (!choices || !inRange || (st.s.phase != P::Waiting && st.s.phase != P::JustJudged))
            break;
        st.s.selected = ev.index;
        st.highlight(ev.index);
        st.fx.push_back(effect(E::Submit));
        break;
    case AttemptEventKind::FirstChoice:
        // Nothing is highlighted: show the patient a choice rather than judge an unseen one.
        st.resume();
        st.moveHighlight(+1);
        break;
    case AttemptEventKind::NextChoice:
        st.fx.push_back(effect(E::ClearPrompt));
        st.resume();
        st.moveHighlight(+1);
        break;
    case AttemptEventKind::PreviousChoice:
        // Up keeps a wrong answer's state: the message says the answer was wrong.
        st.fx.push_back(effect(E::ClearPrompt));
        st.moveHighlight(-1);
        break;
    case AttemptEventKind::TypingChanged:
        if (choices)
            break;
        st.resume();
        st.inputAllowed();
        if (st.s.phase == P::Waiting)
            st.fx.push_back(effect(E::ClearPrompt));
        break;
    case AttemptEventKind::Submit:
        // After a reveal or the end, submits are ignored without a word. In AnswerShown after
        // praise, the continue message comes with Attention.
        if (st.s.revealed || st.s.phase == P::Done)
            break;
        if (!st.inputAllowed()) {
            st.fx.push_back(effect(E::Attention));
            break;
        }
        // Each submit counts one attempt before it is judged. The Judge effect passes the event's
        // triesUsedUp on to the caller.
        st.s.correct = false;
        ++st.s.attempt;
        st.s.phase = P::JustJudged;
        st.fx.push_back(effect(E::Judge, -1, -1, ev.triesUsedUp));
        break;
    case AttemptEventKind::Verdict:
        // A Verdict that arrives in any other phase, such as a second one, is dropped.
        if (st.s.phase == P::JustJudged)
            st.verdict(ev, rules);
        break;
    case AttemptEventKind::HintAsked:
        if (st.s.phase == P::Done || !rules.hintsAllowed)
            break;
        st.writtenHint(rules, true);
        st.fx.push_back(effect(E::Focus));
        // Once the attempts reach kTypedTries, an asked hint ends the attempt: it moves on if the
        // answer is already shown, or else submits with the tries-used-up flag set.
        if (st.s.attempt >= kTypedTries) {
            if (st.s.phase == P::AnswerShown)
                st.fx.push_back(effect(E::MoveOn));
            else
                st.fx.push_back(effect(E::Submit, -1, -1, true));
        }
        break;
    case AttemptEventKind::SpokenHintAsked:
        if (st.s.phase != P::Done && rules.hintsAllowed)
            st.fx.push_back(effect(E::SpokenHint));
        // Focus is sent even when the hint is refused, so the answer keeps the focus after the
        // key.
        st.fx.push_back(effect(E::Focus));
        break;
    case AttemptEventKind::CueAsked:
        if (st.s.phase != P::Done && rules.cueAllowed)
            st.fx.push_back(effect(E::SpeakCue));
        st.fx.push_back(effect(E::Focus));
        break;
    case AttemptEventKind::CueTimer:
        // A timeout already on its way belongs to an exercise no longer waiting for its cue.
        if (st.s.phase == P::Waiting && rules.cueAllowed)
            st.fx.push_back(effect(E::AutoCue));
        break;
    case AttemptEventKind::ShowAnswer:
        st.s.revealed = true;
        // In choice mode a negative index shows nothing on screen, but the answer still counts as
        // revealed and the phase still becomes AnswerShown.
        if (choices && ev.index >= 0) {
            st.highlight(ev.index);
            st.fx.push_back(effect(E::MarkAnswer, ev.index));
        } else if (!choices) {
            st.fx.push_back(effect(E::ShowTypedAnswer));
        }
        st.s.phase = P::AnswerShown;
        break;
    case AttemptEventKind::NextAsked:
        if (st.s.phase == P::AnswerShown)
            st.fx.push_back(effect(E::MoveOn));
        break;
    case AttemptEventKind::End:
        // End moves to Done from any phase, after which submits and hints are ignored.
        st.s.phase = P::Done;
        break;
    }
    return {st.s, st.fx};
}

const char* phaseName(AttemptPhase phase)
{
    switch (phase) {
    case P::Presenting:
        return "Presenting";
    case P::Waiting:
        return "Waiting";
    case P::JustJudged:
        return "JustJudged";
    case P::AnswerShown:
        return "AnswerShown";
    case P::Done:
        return "Done";
    }
    // Reached only for a value outside the enum.
    return "?";
}

std::string describe(const AttemptEffect& e)
{
    // The names must follow EffectKind's order, one per kind, because the kind's value indexes
    // this array.
    static const char* const names[] = {
        "Highlight", "MarkAnswer", "SayMessage", "Attention", "PlayClick", "ClearPrompt", "Submit",
        "Judge", "RightAfterMiss", "Praise", "ShowNext", "TryAgainChoices", "TryAgainTyped", "WrittenHint",
        "RecordHint", "Reveal", "ShowTypedAnswer", "SpokenHint", "SpeakCue", "AutoCue", "Focus", "MoveOn",
    };
    std::string out = names[static_cast<int>(e.kind)];
    // For example, a highlight of 2 that replaces 0, without feedback, reads
    // "Highlight(2,0,quiet)"; an effect with feedback leaves out ",quiet".
    out += "(" + std::to_string(e.index) + "," + std::to_string(e.other) + (e.flag ? ",flag" : "") +
           (e.feedback ? "" : ",quiet") + (e.text.empty() ? "" : ",\"" + e.text + "\"") + ")";
    return out;
}

} // namespace tutor
