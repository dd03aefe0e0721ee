// The lesson session's answers: choosing, judging, the step after a verdict, revealing,
// and the hints and sounds of an exercise.
#include "engine/LessonSession.h"

#include <algorithm>
#include <stdexcept>

#include "app/AppState.h"
#include "app/EventWaiter.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "base/RandomNumbers.h"
#include "engine/ExerciseView.h"
#include "engine/FeedbackPort.h"
#include "engine/HintPlaceholder.h"
#include "engine/HintRules.h"
#include "engine/Judging.h"
#include "engine/LessonSessionText.h"
#include "engine/MediaPath.h"
#include "engine/PresentationRules.h"
#include "engine/StorySearch.h"
#include "engine/WordLists.h"
#include "sound/SoundSink.h"
#include "sound/SpokenHelp.h"

namespace tutor {

using sessiontext::lowerCase;
using sessiontext::trim;

namespace {

// The message line is the exercise screen's top row: the answer shown (in the typing box, or
// the choice marked) is always below it.
const char* const kRevealBelow = "Incorrect.  Correct answer displayed below.  Press <enter> or click [Next] to continue";
// Shown when hints used up the tries; kRevealBelow (choices) or the wrong phrase plus this line
// (typed) is shown when the last answer itself was wrong.
const char* const kShownBelow = "Correct answer displayed below.  Press <enter> or click [Next] to continue";

} // namespace

// ---------------------------------------------------------------------------------------
// Answers

void LessonSession::step(const AttemptEvent& ev)
{
    // The effects of one event are all taken from the exercise's table before any of them runs,
    // and they run in the order the table gives.
    const std::vector<AttemptEffect> effects = m_exercise->step(ev);
    for (const AttemptEffect& fx : effects) {
        // A wait inside an effect may end the lesson; nothing after it belongs on screen.
        if (m_ended)
            return;
        // The exercise draws its own; a move on (always last) replaces it.
        if (!m_exercise->draw(fx))
            perform(fx);
    }
}

// Carries out the effects the exercise does not draw itself. The kinds listed at the end are drawn
// by the exercise, so reaching them here does nothing.
void LessonSession::perform(const AttemptEffect& fx)
{
    switch (fx.kind) {
    case EffectKind::Attention:
        m_ctx.sound.MakeSound(kSoundAttention);
        return;
    case EffectKind::PlayClick:
        playMedia("click_.wav");
        return;
    case EffectKind::ClearPrompt:
        ClearPromptIfMemory();
        return;
    case EffectKind::Submit:
        SelectionMade(fx.flag);
        return;
    case EffectKind::Judge:
        judge(fx.flag);
        return;
    case EffectKind::RightAfterMiss:
        // The trimmed response is kept only when the kind of exercise asks for it; otherwise the
        // effect is a no-op.
        if (m_type->recordsRightAfterMiss())
            WordLists::append(m_ctx.words.WordsRightAfterMiss, trim(m_exercise->response()));
        return;
    case EffectKind::Praise:
        // praiseNumber was drawn in judge just before the verdict, so the phrase differs from one
        // right answer to the next.
        ShowFeedback(PraisePhrase(m_exercise->praiseNumber), 1500, "RIGHT");
        return;
    case EffectKind::ShowNext:
        m_view.setNextVisible(true);
        return;
    case EffectKind::TryAgainChoices:
        tryAgainWithChoices(fx.index, fx.feedback);
        return;
    case EffectKind::TryAgainTyped:
        m_view.setSpeakAnswerVisible(false);
        if (fx.feedback)
            ShowFeedback(WrongSentence(m_exercise->wrongNumber, false), 4000, "TRYAGAIN");
        return;
    case EffectKind::WrittenHint:
        ShowWrittenHint(fx.index);
        return;
    // fx.other packs two flags: bit 0 means the hint counts as an attempt, bit 1 that the patient
    // asked for it; for example other = 3 sets both, other = 2 only askedByPatient.
    case EffectKind::RecordHint: {
        TrialEvent hint = event(TrialEventKind::WrittenHint);
        hint.hintLevel = fx.index;
        hint.newHintLevel = fx.flag;
        hint.countsAsAttempt = (fx.other & 1) != 0;
        hint.askedByPatient = (fx.other & 2) != 0;
        record(hint);
        return;
    }
    case EffectKind::Reveal:
        // The flag is inverted: a set flag means the last answer itself was wrong, a clear one
        // that hints used up the tries. A false return means the lesson ended during the feedback,
        // so nothing more is shown.
        if (!revealAfterLastTry(!fx.flag, fx.feedback))
            return;
        // other == 1 asks for the missed word to be kept, and the kind decides whether it does so
        // in this response mode.
        if (fx.other == 1 && m_type->recordsMissedWord(m_rules.mode))
            WordLists::append(m_ctx.words.WordsMissed, m_exercise->texts().answer);
        m_view.setNextVisible(true);
        // fx.index is the pause in milliseconds after the answer is shown.
        pause(fx.index);
        return;
    case EffectKind::SpokenHint:
        PlaySpokenHint(true);
        return;
    case EffectKind::SpeakCue:
        speakCue(true);
        return;
    // The automatic cue falls back to the answer, both uncounted, when the cue would not be heard
    // by itself.
    case EffectKind::AutoCue:
        if (willBeHeard(SpokenItem::Cue, SpeechRequest::ByItself, m_exercise->texts().cueSound, m_type->spokenCue(m_exercise->texts())))
            speakCue(false);
        else
            speakAnswer(false);
        return;
    // Always the table's last effect, so the next exercise replaces everything drawn before it.
    case EffectKind::MoveOn:
        QuestionNext();
        return;
    case EffectKind::Highlight:
    case EffectKind::MarkAnswer:
    case EffectKind::SayMessage:
    case EffectKind::ShowTypedAnswer:
    case EffectKind::Focus:
        return; // the exercise's own
    }
}

// m_waitDepth counts the waits in progress; it is lowered on both the normal and the failing path
// so an exception cannot leave it raised. Failures are reported under code 36 and not passed on.
void LessonSession::ShowFeedback(const std::string& text, int milliseconds, const std::string& kind)
{
    try {
        // The voice gets the message before the feedback port shows it and waits.
        ++m_waitDepth;
        if (m_ctx.speech)
            m_ctx.speech->feedbackMessage(text, kind);
        m_ctx.feedback.ShowFeedback(text, milliseconds, kind, false);
        --m_waitDepth;
    } catch (const std::exception& e) {
        --m_waitDepth;
        reportError(36, e.what());
    }
}

// Ignored once the lesson has ended; reveal travels as triesUsedUp on the Submit event, whose
// effects normally reach judge.
void LessonSession::SelectionMade(bool reveal)
{
    if (m_ended)
        return;
    try {
        AttemptEvent submit = AttemptEvent::of(AttemptEventKind::Submit);
        submit.triesUsedUp = reveal;
        step(submit);
    } catch (const std::exception& e) {
        reportError(29, e.what());
    }
}

// The answer is given: it is read, judged and reported, and the verdict takes the next step.
void LessonSession::judge(bool triesUsedUp)
{
    // The exercise is answered: its automatic cue must not sound over the feedback.
    m_view.stopTimer(EngineTimer::PlaySentenceCue);
    // Both numbers are drawn before the verdict so that the praise or wrong-answer wording its
    // effects show is already chosen.
    m_exercise->praiseNumber = m_ctx.random.fRandom(1, 4);
    m_exercise->wrongNumber = m_ctx.random.fRandom(1, 5);
    // Only a typed exercise reads the typing box; a choice exercise passes an empty string and the
    // exercise judges from the choice made.
    m_exercise->takeResponse(m_rules.mode == ResponseMode::Typed ? m_view.fillinText() : std::string());
    const bool correct = m_exercise->judge();

    // The answer is recorded before the verdict's step, so the tallies already hold it when the
    // feedback and any move on follow.
    TrialEvent answered = event(TrialEventKind::Answered);
    answered.countsAsAttempt = true;
    answered.response = m_exercise->response();
    answered.correct = correct;
    // A right answer is named without the diagnoser: its word list loads only for a wrong one.
    if (correct && m_rules.mode == ResponseMode::Typed)
        answered.diagnosis = Diagnosis{ErrorKind::Correct, 1.0, 100.0};
    else if (m_rules.mode == ResponseMode::Typed)
        answered.diagnosis = m_diagnoser ? m_diagnoser->diagnose(answered.answer, answered.response, m_earlierWords)
                                         : diagnoseTypedAnswer(answered.answer, answered.response, m_earlierWords);
    record(answered);

    // The verdict carries both the result and whether the tries are used up; the exercise's table
    // picks praise, another try or the reveal from them.
    AttemptEvent verdict = AttemptEvent::of(AttemptEventKind::Verdict);
    verdict.flag = correct;
    verdict.triesUsedUp = triesUsedUp;
    step(verdict);
}

// A wrong choice with a try left: the highlight goes, and the kind shows its hint.
void LessonSession::tryAgainWithChoices(int highlighted, bool feedback)
{
    // While tries remain the feedback never sounds final.
    const std::string wrongSentence = WrongSentence(m_exercise->wrongNumber, false);
    const std::string wrongPhrase = WrongPhrase(m_exercise->wrongNumber, false);
    // Every feedback below goes through this, so with feedback off only the message line and the
    // hints change.
    const auto say = [&](const std::string& text, int ms, const char* kind) {
        if (feedback)
            ShowFeedback(text, ms, kind);
    };
    m_view.moveCursorOntoChoices();
    // A negative index means no choice was highlighted; otherwise its colours go back to white on
    // black before the current choice is cleared with -1.
    if (highlighted >= 0)
        m_view.setChoiceColors(highlighted, kWhite, kBlack);
    m_view.setCurrentChoice(-1);
    // The kind of exercise decides the hint a wrong choice brings; each case writes its own
    // message line and feedback length.
    switch (m_type->wrongChoiceHint()) {
    case WrongChoiceHint::Picture:
        m_presenter.showPicture(m_exercise->texts().field10Text, mediaFolder(), m_zoom);
        m_view.setUserMessage("Incorrect." + m_hintSuffix);
        say(wrongSentence + m_hintSuffix, 4000, "TRYAGAIN");
        return;
    case WrongChoiceHint::StoryPassage:
        if (HighlightSearchText(m_exercise->texts().field10Text)) {
            m_view.setUserMessage("Incorrect. " + m_hintSuffix);
            say(wrongSentence + m_hintSuffix, 4000, "TRYAGAIN");
        } else {
            m_view.setUserMessage("Incorrect. Please try again");
            // Only a non-empty search text that is missing from the story is logged; an empty one
            // just falls back to the plain retry message.
            if (!m_exercise->texts().field10Text.empty())
                m_ctx.messages.SysMsg("Error in SelectionMade() searchtext not found", kLog);
            say(wrongPhrase, 1500, "WRONG");
        }
        return;
    case WrongChoiceHint::WhPicture:
        showWhHint(1);
        // The wh picture is shown at level 1, then the message and feedback are the same as for no
        // hint.
        [[fallthrough]];
    case WrongChoiceHint::None:
        m_view.setUserMessage(wrongSentence);
        say(wrongSentence, 1500, "TRYAGAIN");
        return;
    }
}

// The last try was wrong (or hints used up the tries): the answer is shown. False when the
// lesson ended during the feedback.
bool LessonSession::revealAfterLastTry(bool triesUsedUp, bool feedback)
{
    // The wording is the final one here (true), unlike the retry wording in tryAgainWithChoices.
    const std::string wrongSentence = WrongSentence(m_exercise->wrongNumber, true);
    const std::string wrongPhrase = WrongPhrase(m_exercise->wrongNumber, true);
    // Choices: the wh hint goes to level 3, short feedback, then the answer; the wait inside
    // ShowFeedback may end the lesson, hence the check after it.
    if (m_rules.mode == ResponseMode::Choices) {
        if (m_type->revealShowsWhHint())
            showWhHint(3);
        if (feedback) {
            ShowFeedback(triesUsedUp ? "Correct answer displayed below."
                                     : wrongPhrase + "  Correct answer displayed below.",
                         1500, "WRONG");
            if (m_ended)
                return false;
        }
        ShowCorrectAnswer(triesUsedUp ? kShownBelow : kRevealBelow);
        return true;
    }
    // Typed: spoken or written feedback comes only when the wrong answer itself ended the tries;
    // when hints used them up the answer is just shown.
    if (!triesUsedUp && feedback) {
        ShowFeedback(wrongSentence, 4000, "WRONG");
        if (m_ended)
            return false;
    }
    ShowCorrectAnswer(triesUsedUp ? std::string(kShownBelow) : wrongPhrase + "  " + kShownBelow);
    return true;
}

// Debug mode's next exercise shows a story question answered, its passage highlighted.
void LessonSession::debugRevealStoryAnswer()
{
    // Same path as a wrong last answer, so a Revealed event is recorded for it too.
    ShowCorrectAnswer(kRevealBelow);
    HighlightSearchText(m_exercise->texts().field10Text);
}

// Records the reveal, lets the exercise mark its answer (the answer choice in choices mode, -1 for
// typed), then shows the answer and message and waits 250 ms. Failures are reported under code 11.
void LessonSession::ShowCorrectAnswer(const std::string& message)
{
    try {
        record(event(TrialEventKind::Revealed));
        const int found = m_rules.mode == ResponseMode::Choices ? m_exercise->answerChoice() : -1;
        step(AttemptEvent::of(AttemptEventKind::ShowAnswer, found));
        m_view.answerShown(m_exercise->texts().answer);
        m_view.setUserMessage(message);
        pause(250);
    } catch (const std::exception& e) {
        reportError(11, e.what());
    }
}

bool LessonSession::HighlightSearchText(const std::string& text)
{
    // The search over the story's text is done by the free function; the callback turns each match
    // into a selection on screen.
    return tutor::HighlightSearchText(m_view.storyText(), text,
                                      [this](int start, int length) { m_view.selectStoryText(start, length); });
}

// ---------------------------------------------------------------------------------------
// Hints and sounds

std::string LessonSession::CorrectLettersInGuess(const std::string& guess)
{
    // The exercise builds the pattern with the lesson's placeholder character and the
    // capitalisation option; it may draw random numbers.
    return m_exercise->CorrectLettersInGuess(guess, placeholder(), m_ctx.random, m_ctx.options.gCapitalizeContent);
}

// Codes 1 and 2 show the missing-letter pattern of the current response, and code 1 also forces
// its first character to the answer's first letter (answer "cat", pattern "?a?" becomes "ca?").
// Codes 3 and 4 show the choice list, 4 with the answer marked; any other code only hides the list
// hint.
void LessonSession::ConfigureCue(int code)
{
    m_view.hideListHint();
    if (code == 1 || code == 2) {
        std::string pattern = CorrectLettersInGuess(m_exercise->response());
        if (code == 1 && !pattern.empty() && !m_exercise->texts().answer.empty())
            pattern[0] = m_exercise->texts().answer[0];
        m_view.hideMissingLetters();
        m_view.showMissingLetters(pattern);
        return;
    }
    if (code != 3 && code != 4)
        return;
    m_view.setUserMessage(code == 4 ? "Type the correct answer, marked in the list above"
                                    : "Type the correct answer from the list above");
    m_presenter.showListHint(m_exercise->choiceList(), m_exercise->choiceCount(), m_exercise->texts().answer, code == 4);
}

void LessonSession::ShowWrittenHint(int step)
{
    // The hint settings map the step to a code; 0 means no written hint at this step.
    int code = visualHint(step);
    // Options > Old Hints > Always give Hint: the first letter shows before the first try,
    // unless the hint settings already give one then.
    if (step == 0 && code == 0 && m_ctx.options.gHintsForFillin == kFirstLetterAlways)
        code = 1;
    // A code is used only when written hints are on for the lesson, including the forced
    // first-letter hint.
    if (code >= 1 && m_rules.writtenHintsOn)
        ConfigureCue(code);
}

void LessonSession::playMedia(const std::string& name)
{
    if (name.empty())
        return;
    // mediaPath yields nothing for a name that would resolve outside the lesson's folder; such
    // names are logged and not played.
    const auto path = mediaPath(mediaFolder(), name);
    if (!path) {
        m_ctx.messages.SysMsg("Sound name outside the lesson folder: " + name, kLog);
        return;
    }
    // The play may wait for the sound to end, so it counts as a wait.
    ++m_waitDepth;
    m_ctx.sound.GenericPlayWavFile(*path);
    --m_waitDepth;
}

// Must give the same answer hear would act on without playing anything. With no voice, only a
// named recording counts as heard; a name outside the folder never does.
bool LessonSession::willBeHeard(SpokenItem item, SpeechRequest request, const std::string& soundName,
                                const std::string& text) const
{
    if (!m_ctx.speech)
        return !soundName.empty();
    std::string recording;
    if (!soundName.empty()) {
        const auto path = mediaPath(mediaFolder(), soundName);
        if (!path)
            return false;
        recording = *path;
    }
    // A named recording that is missing stays the player's business when no voice can stand in.
    const SpeechOutcome outcome = m_ctx.speech->decide(item, request, recording, text);
    // hear plays a named recording even when the voice stays silent, so the name alone makes it
    // heard.
    return outcome != SpeechOutcome::Silent || !soundName.empty();
}

// With no voice, only the named recording plays; with a voice, decide chooses, and a silent
// decision still plays a named recording. Returns false only when nothing is played at all.
bool LessonSession::hear(SpokenItem item, SpeechRequest request, const std::string& soundName, const std::string& text,
                         bool wait)
{
    if (!m_ctx.speech) {
        if (soundName.empty())
            return false;
        playMedia(soundName);
        return true;
    }
    std::string recording;
    if (!soundName.empty()) {
        const auto path = mediaPath(mediaFolder(), soundName);
        if (!path) {
            m_ctx.messages.SysMsg("Sound name outside the lesson folder: " + soundName, kLog);
            return false;
        }
        recording = *path;
    }
    if (m_ctx.speech->decide(item, request, recording, text) == SpeechOutcome::Silent) {
        // No voice may stand in: a named recording is still handed to the player, as always.
        if (soundName.empty())
            return false;
        playMedia(soundName);
        return true;
    }
    // A non-waiting offer (choices, story sentences, the message line) returns at once, so it does
    // not count as a wait.
    if (wait)
        ++m_waitDepth;
    m_ctx.speech->offer(item, request, recording, text, wait);
    if (wait)
        --m_waitDepth;
    return true;
}

bool LessonSession::cueCanBeHeard() const
{
    // A lesson whose rules forbid the cue never offers it again, whatever recordings exist.
    if (!m_rules.cueAllowed)
        return false;
    return willBeHeard(SpokenItem::Cue, SpeechRequest::Asked, m_exercise->texts().cueSound, m_type->spokenCue(m_exercise->texts()));
}

bool LessonSession::answerCanBeHeard() const
{
    // Hearing the answer is the strongest help there is: a lesson without cues or hints has none.
    if (!m_rules.cueAllowed || !m_rules.hintsAllowed)
        return false;
    // Asked by the patient, so the voice may decide differently than for the automatic cue.
    return willBeHeard(SpokenItem::SayAnswer, SpeechRequest::Asked, m_exercise->texts().answerSound, m_type->spokenAnswer(m_exercise->texts()));
}

void LessonSession::PlaySpokenHint(bool asked)
{
    if (!m_rules.spokenHintsOn)
        return;
    // The exercise's spoken hint level is mapped by the hint settings: 1 plays the cue, 3 the
    // answer, any other value nothing.
    const int kind = spokenHint(m_exercise->attempt().spokenHintLevel);
    if (kind != 1 && kind != 3)
        return;
    const std::string& sound = kind == 1 ? m_exercise->texts().cueSound : m_exercise->texts().answerSound;
    const std::string text = kind == 1 ? m_type->spokenCue(m_exercise->texts()) : m_type->spokenAnswer(m_exercise->texts());
    const SpeechRequest request = asked ? SpeechRequest::Asked : SpeechRequest::ByItself;
    // The hint is recorded only when it would be heard, and before it plays, so an unheard hint
    // never counts.
    if (!willBeHeard(SpokenItem::SpokenHint, request, sound, text))
        return;
    TrialEvent hint = event(TrialEventKind::SpokenHint);
    hint.hintLevel = m_exercise->attempt().spokenHintLevel;
    hint.askedByPatient = asked;
    record(hint);
    hear(SpokenItem::SpokenHint, request, sound, text);
}

void LessonSession::speakCue(bool counted)
{
    if (counted) {
        // A second counted cue first repeats the question word: its sound name up to the first dot
        // becomes the text (for example "where.wav" gives "where?"), followed by the repeat pause
        // in seconds turned to milliseconds.
        if (m_type->repeatsQuestionWord() && m_exercise->cueSpoken && !m_exercise->texts().questionWordSound.empty()) {
            const std::string word = m_exercise->texts().questionWordSound.substr(0, m_exercise->texts().questionWordSound.find('.'));
            hear(SpokenItem::Cue, SpeechRequest::Asked, m_exercise->texts().questionWordSound, word + "?");
            pause(static_cast<int>(m_ctx.app.pauseForRepeat * 1000));
        }
        // Only a counted cue sets cueSpoken and is recorded; the automatic cue is played ByItself
        // and leaves both alone.
        m_exercise->cueSpoken = true;
        record(event(TrialEventKind::SpokenCue));
    }
    hear(SpokenItem::Cue, counted ? SpeechRequest::Asked : SpeechRequest::ByItself, m_exercise->texts().cueSound,
         m_type->spokenCue(m_exercise->texts()));
}

void LessonSession::speakAnswer(bool counted)
{
    // As with the cue, only the patient's request is recorded.
    if (counted)
        record(event(TrialEventKind::SayAnswer));
    hear(SpokenItem::SayAnswer, counted ? SpeechRequest::Asked : SpeechRequest::ByItself, m_exercise->texts().answerSound,
         m_type->spokenAnswer(m_exercise->texts()));
}

void LessonSession::onSpeakChoice(int index)
{
    // The index is checked against both the choice count and the list's size, so a list shorter
    // than the count cannot be read past its end.
    if (m_ended || m_rules.mode != ResponseMode::Choices || index < 0 || index >= m_exercise->choiceCount() ||
        static_cast<std::size_t>(index) >= m_exercise->choiceList().size())
        return;
    // No recording exists for a choice, so only the voice can say it, without waiting.
    hear(SpokenItem::Choice, SpeechRequest::Asked, std::string(), m_exercise->choiceList()[static_cast<std::size_t>(index)], false);
}

void LessonSession::onSpeakStorySentence()
{
    // The story port is read only in story mode.
    if (m_ended || !m_storyMode)
        return;
    hear(SpokenItem::StorySentence, SpeechRequest::Asked, std::string(), m_story->sentenceAtCursor(), false);
}

void LessonSession::onSpeakMessageLine()
{
    if (m_ended)
        return;
    hear(SpokenItem::Instruction, SpeechRequest::Asked, std::string(), m_view.userMessage(), false);
}

void LessonSession::readStorySentenceAloud()
{
    // Read aloud follows the reading cursor a sentence at a time, not a word at a time.
    const std::string sentence = m_story->sentenceAtCursor();
    // Repeated cursor moves inside the same sentence, and empty sentences, say nothing again.
    if (sentence.empty() || sentence == m_sentenceReadAloud)
        return;
    m_sentenceReadAloud = sentence;
    hear(SpokenItem::StorySentence, SpeechRequest::ByItself, std::string(), sentence, false);
}

void LessonSession::showWhHint(int level)
{
    // Needs both the wh hint port and a WhPicture kind, so revealShowsWhHint alone does not show
    // it.
    if (m_ctx.ports.whHint && m_type->wrongChoiceHint() == WrongChoiceHint::WhPicture)
        m_ctx.ports.whHint->showWhHint(level, m_exercise->texts().whType, m_exercise->texts().answer);
}

void LessonSession::showResults()
{
    // With no results port the summary is not built or shown.
    if (m_ctx.ports.results)
        m_ctx.ports.results->showLessonResults(summary());
}

} // namespace tutor
