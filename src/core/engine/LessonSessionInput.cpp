// The lesson session's input: clicks, keys, timers and menus from the exercise screen, and
// the end of the lesson.
#include "engine/LessonSession.h"

#include <algorithm>
#include <stdexcept>

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/DebugMode.h"
#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "engine/ExerciseView.h"
#include "engine/HintPlaceholder.h"
#include "engine/Judging.h"
#include "engine/KeyRouting.h"
#include "engine/LessonSessionText.h"
#include "engine/LessonSettings.h"
#include "sound/SoundType.h"

namespace tutor {

namespace {

// Shown on the message line by saySoundIsOff, in place of a spoken cue or answer.
const char* const kSoundIsOff = "Sound is turned off, so nothing can be heard.  To turn it on, end the lesson and choose "
                                "Options > Test Sound in the main menu.";

} // namespace

using sessiontext::trim;

void LessonSession::onChoiceMouseMove(int index)
{
    // A positive m_waitDepth holds back choice input, just as an ended lesson does; every event
    // goes through step.
    if (m_ended || m_waitDepth > 0)
        return;
    step(AttemptEvent::of(AttemptEventKind::Hover, index));
}

void LessonSession::onChoiceClick(int index)
{
    if (m_ended || m_waitDepth > 0)
        return;
    // Only the click is wrapped: an exception from step is logged with kLog. Exceptions from hover
    // and double click reach the caller.
    try {
        step(AttemptEvent::of(AttemptEventKind::Click, index));
    } catch (const std::exception& e) {
        m_ctx.messages.SysMsg(std::string("Error in lbl_choices_click:V0-") + e.what(), kLog);
    }
}

void LessonSession::onChoiceDoubleClick(int index)
{
    if (m_ended || m_waitDepth > 0)
        return;
    step(AttemptEvent::of(AttemptEventKind::DoubleClick, index));
}

// Only accepted keys move m_lastKeyMs. So with a key accepted at 1000 ms, one at 1300 is dropped
// and one at 1500 is accepted.
bool LessonSession::keyTooSoon()
{
    const long long now = m_ctx.clock.monotonicMs();
    if (now - m_lastKeyMs < 500)
        return true;
    m_lastKeyMs = now;
    return false;
}

void LessonSession::ClearPromptIfMemory()
{
    // A negative timeToDisplayPrompt keeps the prompt; zero or more clears it at once.
    if (m_ctx.options.timeToDisplayPrompt >= 0)
        m_memory->clearPrompt();
}

void LessonSession::onKey(EngineKey key)
{
    if (m_ended || m_waitDepth > 0)
        return;
    // The rate check comes after the guards, so keys dropped there do not restart the 500 ms
    // window. It also comes before the Enter check, so a dropped Enter cannot end the reading
    // phase.
    if (keyTooSoon())
        return;
    // Enter first ends memory practice's reading phase, whatever else it would do.
    if (key == EngineKey::Enter && m_memory->enterEndsReadingPhase())
        return;
    SessionKeyState state;
    // idle covers only the Presenting and Done phases.
    state.idle = m_exercise->attempt().phase == AttemptPhase::Presenting || m_exercise->attempt().phase == AttemptPhase::Done;
    state.answerShown = m_exercise->attempt().phase == AttemptPhase::AnswerShown;
    // A revealed answer counts as answered, the same as a correct one.
    state.answered = m_exercise->attempt().correct || m_exercise->attempt().revealed;
    state.choices = m_rules.mode == ResponseMode::Choices;
    state.choiceHighlighted = m_exercise->attempt().highlighted >= 0;
    state.hintButtonVisible = m_view.hintButtonVisible();
    state.spokenExtras = m_ctx.app.gPlus;
    state.cueSound = cueCanBeHeard();
    state.answerSound = answerCanBeHeard();
    state.debugMode = m_ctx.messages.gDebugMode();

    // Every case returns, so one action at most runs for each key.
    switch (sessionKeyAction(key, state)) {
    case KeyAction::None:
        return;
    case KeyAction::ExitLesson:
        exitLesson();
        return;
    case KeyAction::ShowFieldData:
        showFieldData();
        return;
    case KeyAction::ToggleDebug: {
        // The lambda lets ToggleDebugging store its flag through this session's settings.
        const auto saveSetting = [this](const std::string& section, const std::string& k, const std::string& value) {
            m_ctx.settings.save(section, k, value);
        };
        ToggleDebugging(m_ctx.messages, saveSetting);
        return;
    }
    case KeyAction::DebugNext:
        QuestionNext();
        // m_ended is checked again after QuestionNext, so the story answer is only shown while the
        // lesson is still on.
        if (m_type->debugNextShowsStoryAnswer() && !m_ended)
            debugRevealStoryAnswer();
        return;
    case KeyAction::MoveOn:
        QuestionNext();
        return;
    case KeyAction::StoryKey:
        // The sentence is read only when the type takes story keys and the story port reports the
        // key as used.
        if (m_type->storyKeys() && m_story->storyKey(key))
            readStorySentenceAloud();
        return;
    case KeyAction::HighlightFirst:
        step(AttemptEvent::of(AttemptEventKind::FirstChoice));
        return;
    case KeyAction::Judge:
        SelectionMade(false);
        return;
    case KeyAction::PreviousChoice:
        step(AttemptEvent::of(AttemptEventKind::PreviousChoice));
        return;
    case KeyAction::NextChoice:
        step(AttemptEvent::of(AttemptEventKind::NextChoice));
        return;
    case KeyAction::Hint:
        onHintClicked();
        return;
    case KeyAction::SpeakCue:
        onSpeakCueClicked();
        return;
    case KeyAction::SpeakAnswer:
        onSpeakAnswerClicked();
        return;
    case KeyAction::SpeakFocused:
        // A highlighted choice comes before the story sentence; with neither, the key says
        // nothing.
        if (m_rules.mode == ResponseMode::Choices && m_exercise->attempt().highlighted >= 0)
            onSpeakChoice(m_exercise->attempt().highlighted);
        else if (m_storyMode)
            onSpeakStorySentence();
        return;
    }
}

void LessonSession::onFillinChanged()
{
    // Typing is not held back by m_waitDepth; only an ended lesson drops it.
    if (m_ended)
        return;
    step(AttemptEvent::of(AttemptEventKind::TypingChanged));
}

void LessonSession::onNextClicked()
{
    if (m_ended || m_waitDepth > 0)
        return;
    step(AttemptEvent::of(AttemptEventKind::NextAsked));
}

void LessonSession::onUserMessageClicked()
{
    // A click on the message line acts as the Next button.
    onNextClicked();
}

void LessonSession::onHintClicked()
{
    if (m_ended || m_waitDepth > 0)
        return;
    step(AttemptEvent::of(AttemptEventKind::HintAsked));
}

void LessonSession::onVerbalHintClicked()
{
    if (m_ended || m_waitDepth > 0)
        return;
    step(AttemptEvent::of(AttemptEventKind::SpokenHintAsked));
}

// With sound turned off a click on Say Hint or Say Answer would meet silence: the message
// line says why, and how to turn it on, in place of the sound.
bool LessonSession::saySoundIsOff()
{
    // No type yet: the sound check has not run (it does before the first lesson).
    const std::string& type = m_ctx.app.soundType;
    // An empty sound type, or one that plays wave files, lets the caller go on. Any other type
    // shows kSoundIsOff and returns true, so the caller stops.
    if (type.empty() || playsWaveFiles(type))
        return false;
    m_view.setUserMessage(kSoundIsOff);
    // The answer gets focus back, with true passed only for typed answers.
    m_view.focusAnswer(m_rules.mode == ResponseMode::Typed);
    return true;
}

void LessonSession::onSpeakCueClicked()
{
    if (m_ended || m_waitDepth > 0)
        return;
    if (saySoundIsOff())
        return;
    step(AttemptEvent::of(AttemptEventKind::CueAsked));
}

void LessonSession::onSpeakAnswerClicked()
{
    if (m_ended || m_waitDepth > 0)
        return;
    // Both the cue and hints must be allowed, or the click does nothing. Unlike the other buttons,
    // this one calls speakAnswer directly rather than going through step.
    if (!m_rules.cueAllowed || !m_rules.hintsAllowed)
        return;
    if (saySoundIsOff())
        return;
    speakAnswer(true);
    m_view.focusAnswer(m_rules.mode == ResponseMode::Typed);
}

void LessonSession::onQuestionSelected(int itemData)
{
    if (m_ended)
        return;
    // The flag swallows exactly one selection and then clears itself.
    if (m_ignoreQuestionClick) {
        m_ignoreQuestionClick = false;
        return;
    }
    // itemData counts from 1 and must lie in 1..m_lines.Count. Item 3, for example, sets m_current
    // to 2 before QuestionNext.
    if (m_waitDepth > 0 || itemData < 1 || itemData > m_lines.Count)
        return;
    // Leaving a question with no attempt records it as skipped, unless m_current is 1.
    if (m_exercise->attempt().attempt == 0 && m_current != 1)
        record(event(TrialEventKind::Skipped));
    m_current = itemData - 1;
    QuestionNext();
}

void LessonSession::onTimer(EngineTimer timer)
{
    if (m_ended)
        return;
    switch (timer) {
    case EngineTimer::ClearThePrompt:
        m_memory->clearPrompt();
        return;
    case EngineTimer::PlaySentenceCue:
        // The cue timer is stopped before the wait check, so it fires only once even when its
        // event is dropped.
        m_view.stopTimer(EngineTimer::PlaySentenceCue);
        // A timeout already on its way while feedback or a message waits belongs to an
        // exercise that is no longer waiting for its cue.
        if (m_waitDepth > 0)
            return;
        try {
            step(AttemptEvent::of(AttemptEventKind::CueTimer));
        } catch (const std::exception& e) {
            m_ctx.messages.SysMsg(std::string("Error in tmrPlaySentenceCue_Timer : ") + e.what(), kLog);
        }
        return;
    case EngineTimer::Blink:
    // These two timers are only stopped here, and nothing else follows.
    case EngineTimer::Timer1:
        m_view.stopTimer(timer);
        return;
    }
}

void LessonSession::onZoom(int index)
{
    // Only 0..2 are taken; index 2, for example, gives m_zoom 1.2. The picture is redrawn only for
    // a graphic lesson that is still on.
    if (index < 0 || index > 2)
        return;
    static const double factors[3] = {1.0, 1.1, 1.2};
    m_zoomIndex = index;
    m_zoom = factors[index];
    m_view.setZoomMenu(m_lesson.IsGraphic != 0, index);
    if (m_lesson.IsGraphic != 0 && !m_ended)
        m_presenter.showPicture("", mediaFolder(), m_zoom);
}

void LessonSession::onGrayBackgroundClue()
{
    // The clue goes blue only when the type's layout asks for it; the background is always light
    // gray.
    m_view.setClueColors(m_type->layout().blueClue ? kBlue : kBlack, kLightGray);
}

void LessonSession::onOptionsMenu()
{
    m_ctx.messages.boxes().show(
        "There are more Options available for controlling how the lesson works.\n"
        "To use those Options, you must Exit this lesson and return to the Select a Lesson screen.  In that screen, "
        "click on the More Options button to use the Lesson Options",
        vbOKOnly, m_ctx.app.gProductTitle);
}

void LessonSession::onHintCharMenu()
{
    tutor::ChangeHintPlaceholder(m_ctx.messages.boxes(), m_ctx.options, m_ctx.settings);
}

void LessonSession::onStatisticsMenu()
{
    showResults();
}

void LessonSession::onExitMenu()
{
    if (m_ended || m_waitDepth > 0)
        return;
    exitLesson();
}

void LessonSession::onClose()
{
    if (m_ended)
        return;
    exitLesson();
}

void LessonSession::exitLesson()
{
    // The exit notice is shown for 6000 before the lesson is ended.
    ShowFeedback("Exiting from this lesson", 6000, "ATTENTION");
    EndLesson();
}

void LessonSession::showFieldData()
{
    std::string text;
    // There are twelve fields, two to a line: each odd field is followed by a dash, each even one
    // by a new line, and the last by nothing. Field i is read only when i is below the fields'
    // size, otherwise it is blank; index 0 is never shown.
    for (int i = 1; i <= 12; ++i) {
        const std::string value = i < static_cast<int>(m_exercise->fields().size()) ? trim(m_exercise->fields()[static_cast<std::size_t>(i)]) : "";
        text += "Field #" + std::to_string(i) + ": " + value;
        if (i < 12)
            text += (i % 2 == 1) ? "   -   " : "\n";
    }
    m_ctx.messages.boxes().show(text, vbInformation, "File data inputted for current question");
}

void LessonSession::EndLesson()
{
    if (m_ended)
        return;
    // m_ended is set first, so repeat calls and every guarded handler do nothing while the lesson
    // is closed.
    m_ended = true;
    m_ctx.messages.flushRepeats(); // the count of an error the lesson repeated
    try {
        if (tallies().ExercisesAnswered > 0 && m_ctx.showResultsAtEnd)
            showResults();
        // The stored zoom text matches onZoom's factors, and clamp keeps the index inside the
        // table.
        static const char* const zooms[3] = {"1", "1.1", "1.2"};
        m_ctx.settings.save(m_ctx.app.gAppBaseName, "Zoom", zooms[std::clamp(m_zoomIndex, 0, 2)]);
        // All four timers stop before the End event and before the screen closes.
        m_view.stopTimer(EngineTimer::PlaySentenceCue);
        m_view.stopTimer(EngineTimer::ClearThePrompt);
        m_view.stopTimer(EngineTimer::Blink);
        m_view.stopTimer(EngineTimer::Timer1);
        step(AttemptEvent::of(AttemptEventKind::End));
        m_view.closeScreen();
    } catch (const std::exception& e) {
        reportError(30, e.what());
    }
}

} // namespace tutor
