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

const char* const kContinueMessage = "Please press <enter> or click here to continue.";
// The message line is the exercise screen's top row: the answer shown (in the typing box, or
// the choice marked) is always below it.
const char* const kRevealBelow = "Incorrect.  Correct answer displayed below.  Press <enter> or click [Next] to continue";
const char* const kShownBelow = "Correct answer displayed below.  Press <enter> or click [Next] to continue";

} // namespace

// ---------------------------------------------------------------------------------------
// Answers

bool LessonSession::InputAllowed(const std::string& what)
{
    if (lowerCase(what) != "input")
        return true;
    switch (m_inputState) {
    case Input::AnswerDisplayed:
        m_view.setUserMessage(kContinueMessage);
        return false;
    case Input::JustJudged:
        m_view.setUserMessage("That answer is incorrect, try a different answer.");
        return true;
    case Input::Idle:
    case Input::WaitingForAnswer:
        return true;
    }
    return true;
}

void LessonSession::HighlightChoice(int index)
{
    if (index < 0 || index >= m_choiceCount)
        return;
    if (m_highlighted >= 0 && m_highlighted != index)
        m_view.setChoiceColors(m_highlighted, kWhite, kBlack);
    m_view.setChoiceColors(index, kYellow, kBlack);
    m_highlighted = index;
    m_selectedChoice = index;
    m_view.setCurrentChoice(index);
}

void LessonSession::HighlightCorrectChoice(int index)
{
    m_inputState = Input::Idle;
    for (int i = 0; i < 4; ++i)
        m_view.setChoiceColors(i, kGray, kBlack);
    m_view.setChoiceColors(index, kWhite, kBlue);
}

void LessonSession::MoveChoiceHighlight(int step)
{
    if (m_choiceCount < 1)
        return;
    // With no highlight on screen the first step shows one at the start (or the end) of the list.
    int next = m_highlighted < 0 ? (step > 0 ? 0 : m_choiceCount - 1) : m_selectedChoice + step;
    if (next > m_choiceCount - 1)
        next = 0;
    if (next < 0)
        next = m_choiceCount - 1;
    m_selectedChoice = next;
    if (InputAllowed("INPUT"))
        HighlightChoice(next);
}

void LessonSession::ShowFeedback(const std::string& text, int milliseconds, const std::string& kind)
{
    try {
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

void LessonSession::ShowUserMessage(const std::string& text)
{
    m_view.setUserMessage(text);
}

void LessonSession::countAttempt()
{
    ++m_attemptCount;
}

void LessonSession::SelectionMade(bool reveal)
{
    if (m_ended)
        return;
    try {
        if (m_answerRevealed)
            return;
        if (!InputAllowed("INPUT")) {
            m_ctx.sound.MakeSound(kSoundAttention);
            return;
        }
        // The exercise is answered: its automatic cue must not sound over the feedback.
        m_view.stopTimer(EngineTimer::PlaySentenceCue);
        const int praiseNumber = m_ctx.random.fRandom(1, 4);
        const int wrongNumber = m_ctx.random.fRandom(1, 5);
        m_answerIsCorrect = false;
        countAttempt();
        m_inputState = Input::JustJudged;
        if (m_choicesType != 0 && m_choicesType != 1) {
            // Neither way of answering: the attempt counts, nothing is judged.
            TrialEvent attempt = event(TrialEventKind::Answered);
            attempt.countsAsAttempt = true;
            m_tallies.record(attempt);
            return;
        }

        const ResponseMode mode = responseModeOf(m_choicesType);
        if (mode == ResponseMode::Choices)
            m_responseText = m_selectedChoice >= 0 && m_selectedChoice < static_cast<int>(m_choiceList.size())
                                 ? m_choiceList[static_cast<std::size_t>(m_selectedChoice)]
                                 : std::string();
        else
            m_responseText = m_view.fillinText();
        const bool correct = judgeResponse(m_texts, mode, m_responseText);

        TrialEvent answered = event(TrialEventKind::Answered);
        answered.countsAsAttempt = true;
        answered.response = m_responseText;
        answered.correct = correct;
        record(answered);

        AttemptState state;
        state.mode = mode;
        state.lessonMode = responseModeOf(m_lessonResponseMode);
        state.attempt = m_attemptCount;
        state.triesUsedUp = reveal;
        state.writtenHintsOn = m_writtenHintsOn;
        const NextStep step = nextStep(state, correct);

        // While tries remain the feedback never sounds final.
        const bool lastTry = step.action == AfterAnswer::Reveal;
        const std::string wrongSentence = WrongSentence(wrongNumber, lastTry);
        const std::string wrongPhrase = WrongPhrase(wrongNumber, lastTry);
        switch (step.action) {
        case AfterAnswer::Praise:
            if (step.rightAfterMiss && m_type->recordsRightAfterMiss())
                WordLists::append(m_ctx.words.WordsRightAfterMiss, trim(m_responseText));
            m_answerIsCorrect = true;
            ShowFeedback(PraisePhrase(praiseNumber), 1500, "RIGHT");
            if (m_ended)
                return;
            QuestionNext();
            return;
        case AfterAnswer::TryAgain:
            if (mode == ResponseMode::Choices) {
                tryAgainWithChoices(wrongSentence, wrongPhrase);
                return;
            }
            if (step.nextWrittenHint) {
                if (NextWrittenHint()) {
                    TrialEvent hint = event(TrialEventKind::WrittenHint);
                    hint.hintLevel = m_writtenHintLevel;
                    hint.newHintLevel = true;
                    record(hint);
                }
            } else
                m_view.setUserMessage("Try again.");
            m_view.setSpeakAnswerVisible(false);
            ShowFeedback(wrongSentence, 4000, "TRYAGAIN");
            return;
        case AfterAnswer::Reveal:
            if (!revealAfterLastTry(mode == ResponseMode::Choices, !step.wrongFeedback, wrongSentence, wrongPhrase))
                return;
            if (step.missedWord && m_type->recordsMissedWord(mode))
                WordLists::append(m_ctx.words.WordsMissed, m_texts.answer);
            m_view.setNextVisible(true);
            pause(step.pauseMs);
            return;
        }
    } catch (const std::exception& e) {
        reportError(29, e.what());
    }
}

// A wrong choice with a try left: the highlight goes, and the kind shows its hint.
void LessonSession::tryAgainWithChoices(const std::string& wrongSentence, const std::string& wrongPhrase)
{
    m_view.moveCursorOntoChoices();
    if (m_highlighted >= 0)
        m_view.setChoiceColors(m_highlighted, kWhite, kBlack);
    m_highlighted = -1;
    m_view.setCurrentChoice(-1);
    switch (m_type->wrongChoiceHint()) {
    case WrongChoiceHint::Picture:
        m_presenter.showPicture(m_texts.field10Text, mediaFolder(), m_zoom);
        m_view.setUserMessage("Incorrect." + m_hintSuffix);
        ShowFeedback(wrongSentence + m_hintSuffix, 4000, "TRYAGAIN");
        return;
    case WrongChoiceHint::StoryPassage:
        if (HighlightSearchText(m_texts.field10Text)) {
            m_view.setUserMessage("Incorrect. " + m_hintSuffix);
            ShowFeedback(wrongSentence + m_hintSuffix, 4000, "TRYAGAIN");
        } else {
            m_view.setUserMessage("Incorrect. Please try again");
            if (!m_texts.field10Text.empty())
                m_ctx.messages.SysMsg("Error in SelectionMade() searchtext not found", kLog);
            ShowFeedback(wrongPhrase, 1500, "WRONG");
        }
        return;
    case WrongChoiceHint::WhPicture:
        showWhHint(1);
        [[fallthrough]];
    case WrongChoiceHint::None:
        m_view.setUserMessage(wrongSentence);
        ShowFeedback(wrongSentence, 1500, "TRYAGAIN");
        return;
    }
}

// The last try was wrong (or hints used up the tries): the answer is shown. False when the
// lesson ended during the feedback.
bool LessonSession::revealAfterLastTry(bool choices, bool triesUsedUp, const std::string& wrongSentence,
                                       const std::string& wrongPhrase)
{
    if (choices) {
        if (m_type->revealShowsWhHint())
            showWhHint(3);
        ShowFeedback(triesUsedUp ? "Correct answer displayed below." : wrongPhrase + "  Correct answer displayed below.",
                     1500, "WRONG");
        if (m_ended)
            return false;
        ShowCorrectAnswer(triesUsedUp ? kShownBelow : kRevealBelow, false);
        return true;
    }
    if (!triesUsedUp) {
        ShowFeedback(wrongSentence, 4000, "WRONG");
        if (m_ended)
            return false;
    }
    ShowCorrectAnswer(triesUsedUp ? std::string(kShownBelow) : wrongPhrase + "  " + kShownBelow, false);
    return true;
}

// Debug mode's next exercise shows a story question answered, its passage highlighted.
void LessonSession::debugRevealStoryAnswer()
{
    ShowCorrectAnswer(kRevealBelow, false);
    HighlightSearchText(m_texts.field10Text);
}

void LessonSession::ShowCorrectAnswer(const std::string& message, bool keepState)
{
    try {
        if (!keepState) {
            m_answerRevealed = true;
            record(event(TrialEventKind::Revealed));
        }
        if (m_choicesType == 0) {
            m_view.setFillinText(m_texts.answer);
            m_view.setFillinBackground(kYellow);
            m_view.hideListHint();
            m_view.hideMissingLetters();
            m_inputState = Input::AnswerDisplayed;
        } else {
            int found = -1;
            for (int i = 0; i < m_choiceCount && i < static_cast<int>(m_choiceList.size()); ++i)
                if (m_choiceList[static_cast<std::size_t>(i)] == m_texts.answer)
                    found = i;
            if (found >= 0) {
                HighlightChoice(found);
                if (!keepState)
                    HighlightCorrectChoice(found);
            }
            if (!keepState)
                m_inputState = Input::AnswerDisplayed;
        }
        if (!keepState)
            m_view.answerShown(m_texts.answer);
        m_view.setUserMessage(message);
        pause(keepState ? 50 : 250);
    } catch (const std::exception& e) {
        reportError(11, e.what());
    }
}

bool LessonSession::HighlightSearchText(const std::string& text)
{
    return tutor::HighlightSearchText(m_view.storyText(), text,
                                      [this](int start, int length) { m_view.selectStoryText(start, length); });
}

// ---------------------------------------------------------------------------------------
// Hints and sounds

std::string LessonSession::CorrectLettersInGuess(const std::string& guess)
{
    const char ph = placeholder();
    std::array<LetterMatch, 16> slots;
    for (int i = 1; i <= 15; ++i)
        slots[static_cast<std::size_t>(i)] = MatchLetters(m_texts.extraTexts[static_cast<std::size_t>(i)], guess, ph);
    slots[15] = MatchLetters(m_texts.answer, guess, ph);
    int best = 15;
    for (int i = 1; i <= 15; ++i)
        if (slots[static_cast<std::size_t>(i)].count > slots[static_cast<std::size_t>(best)].count)
            best = i;
    std::string result;
    if (guess.empty()) {
        result = slots[15].pattern;
    } else {
        const double ratio = static_cast<double>(slots[static_cast<std::size_t>(best)].count) / guess.size();
        if (ratio >= 0.6 && !m_hintTargetChosen) {
            if (best != 15 && m_texts.cue != m_texts.answer) {
                std::swap(m_texts.answer, m_texts.extraTexts[static_cast<std::size_t>(best)]);
                BuildChoiceList();
            }
            result = slots[static_cast<std::size_t>(best)].pattern;
        } else if (ratio >= 0.4 && best == 15) {
            result = slots[15].pattern;
        } else {
            result = MatchLetters(m_texts.answer, "", ph).pattern;
        }
    }
    m_hintTargetChosen = true;
    return result;
}

void LessonSession::ConfigureCue(int code)
{
    m_view.hideListHint();
    if (code == 1 || code == 2) {
        std::string pattern = CorrectLettersInGuess(m_responseText);
        if (code == 1 && !pattern.empty() && !m_texts.answer.empty())
            pattern[0] = m_texts.answer[0];
        m_view.hideMissingLetters();
        m_view.showMissingLetters(pattern);
        return;
    }
    if (code != 3 && code != 4)
        return;
    m_view.setUserMessage(code == 4 ? "Type the correct answer, marked in the list above"
                                    : "Type the correct answer from the list above");
    m_presenter.showListHint(m_choiceList, m_choiceCount, m_texts.answer, code == 4);
}

void LessonSession::ShowWrittenHint(int step)
{
    int code = visualHint(step);
    // Options > Old Hints > Always give Hint: the first letter shows before the first try,
    // unless the hint settings already give one then.
    if (step == 0 && code == 0 && m_ctx.options.gHintsForFillin == kFirstLetterAlways)
        code = 1;
    if (code >= 1 && m_writtenHintsOn)
        ConfigureCue(code);
}

// Shows the next written hint; true when the hint level rose.
bool LessonSession::NextWrittenHint()
{
    bool rose = false;
    if (m_writtenHintLevel < 3 && m_writtenHintsOn) {
        ++m_writtenHintLevel;
        rose = true;
    }
    ShowWrittenHint(m_writtenHintLevel);
    return rose;
}

void LessonSession::playMedia(const std::string& name)
{
    if (name.empty())
        return;
    const auto path = mediaPath(mediaFolder(), name);
    if (!path) {
        m_ctx.messages.SysMsg("Sound name outside the lesson folder: " + name, kLog);
        return;
    }
    ++m_waitDepth;
    m_ctx.sound.GenericPlayWavFile(*path);
    --m_waitDepth;
}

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
    return outcome != SpeechOutcome::Silent || !soundName.empty();
}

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
    if (wait)
        ++m_waitDepth;
    m_ctx.speech->offer(item, request, recording, text, wait);
    if (wait)
        --m_waitDepth;
    return true;
}

bool LessonSession::cueCanBeHeard() const
{
    return willBeHeard(SpokenItem::Cue, SpeechRequest::Asked, m_texts.cueSound, m_type->spokenCue(m_texts));
}

bool LessonSession::answerCanBeHeard() const
{
    return willBeHeard(SpokenItem::SayAnswer, SpeechRequest::Asked, m_texts.answerSound, m_type->spokenAnswer(m_texts));
}

void LessonSession::PlaySpokenHint(bool asked)
{
    if (!m_spokenHintsOn)
        return;
    const int kind = spokenHint(m_spokenHintLevel);
    if (kind != 1 && kind != 3)
        return;
    const std::string& sound = kind == 1 ? m_texts.cueSound : m_texts.answerSound;
    const std::string text = kind == 1 ? m_type->spokenCue(m_texts) : m_type->spokenAnswer(m_texts);
    const SpeechRequest request = asked ? SpeechRequest::Asked : SpeechRequest::ByItself;
    if (!willBeHeard(SpokenItem::SpokenHint, request, sound, text))
        return;
    TrialEvent hint = event(TrialEventKind::SpokenHint);
    hint.hintLevel = m_spokenHintLevel;
    hint.askedByPatient = asked;
    record(hint);
    hear(SpokenItem::SpokenHint, request, sound, text);
}

void LessonSession::speakCue(bool counted)
{
    if (counted) {
        if (m_type->repeatsQuestionWord() && m_cueSpokenThisExercise && !m_texts.questionWordSound.empty()) {
            const std::string word = m_texts.questionWordSound.substr(0, m_texts.questionWordSound.find('.'));
            hear(SpokenItem::Cue, SpeechRequest::Asked, m_texts.questionWordSound, word + "?");
            pause(static_cast<int>(m_ctx.app.pauseForRepeat * 1000));
        }
        m_cueSpokenThisExercise = true;
        record(event(TrialEventKind::SpokenCue));
    }
    hear(SpokenItem::Cue, counted ? SpeechRequest::Asked : SpeechRequest::ByItself, m_texts.cueSound,
         m_type->spokenCue(m_texts));
}

void LessonSession::speakAnswer(bool counted)
{
    if (counted)
        record(event(TrialEventKind::SayAnswer));
    hear(SpokenItem::SayAnswer, counted ? SpeechRequest::Asked : SpeechRequest::ByItself, m_texts.answerSound,
         m_type->spokenAnswer(m_texts));
}

void LessonSession::onSpeakChoice(int index)
{
    if (m_ended || m_choicesType != 1 || index < 0 || index >= m_choiceCount ||
        static_cast<std::size_t>(index) >= m_choiceList.size())
        return;
    hear(SpokenItem::Choice, SpeechRequest::Asked, std::string(), m_choiceList[static_cast<std::size_t>(index)], false);
}

void LessonSession::onSpeakStorySentence()
{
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
    if (sentence.empty() || sentence == m_sentenceReadAloud)
        return;
    m_sentenceReadAloud = sentence;
    hear(SpokenItem::StorySentence, SpeechRequest::ByItself, std::string(), sentence, false);
}

void LessonSession::showWhHint(int level)
{
    if (m_ctx.ports.whHint && m_type->wrongChoiceHint() == WrongChoiceHint::WhPicture)
        m_ctx.ports.whHint->showWhHint(level, m_texts.whType, m_texts.answer);
}

void LessonSession::showResults()
{
    if (m_ctx.ports.results)
        m_ctx.ports.results->showLessonResults(summary());
}

void LessonSession::ChangeHintPlaceholder()
{
    tutor::ChangeHintPlaceholder(m_ctx.messages.boxes(), m_ctx.options, m_ctx.settings);
}

} // namespace tutor
