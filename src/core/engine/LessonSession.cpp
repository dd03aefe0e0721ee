#include "engine/LessonSession.h"

#include <algorithm>
#include <stdexcept>

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/DebugMode.h"
#include "app/EventWaiter.h"
#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "base/RandomNumbers.h"
#include "engine/ExerciseView.h"
#include "engine/FeedbackPort.h"
#include "engine/HintPlaceholder.h"
#include "engine/HintRules.h"
#include "engine/Judging.h"
#include "engine/KeyRouting.h"
#include "engine/LessonLoader.h"
#include "engine/LessonSessionText.h"
#include "engine/LessonSettings.h"
#include "engine/MediaPath.h"
#include "engine/PresentationRules.h"
#include "engine/StorySearch.h"
#include "engine/WordLists.h"
#include "sound/SoundSink.h"

namespace tutor {

using sessiontext::lowerCase;
using sessiontext::startsWithNoCase;
using sessiontext::trim;

LessonSession::LessonSession(EngineContext context, ExerciseView& view, LessonInfo lesson)
    : m_ctx(std::move(context))
    , m_view(view)
    , m_lesson(std::move(lesson))
    , m_type(exerciseTypeForModule(m_ctx.app.gModule))
    , m_presenter({view, view, view}, m_ctx.messages, m_ctx.random)
{
    // Context ports that are absent are replaced by plain helpers owned here; m_memory and m_story
    // point at whichever helper is in use, so they stay valid for the life of the session.
    m_memory = m_ctx.ports.memory;
    if (!m_memory) {
        m_plainMemory = std::make_unique<PlainMemoryPractice>(view, view, view);
        m_memory = m_plainMemory.get();
    }
    // An exercise exists from the start, so summary() and snapshot() can read one before any
    // lesson is loaded.
    m_exercise = freshExercise(nullptr);
    m_story = m_ctx.ports.story;
    if (!m_story) {
        m_plainStory = std::make_unique<PlainStory>(view);
        m_story = m_plainStory.get();
    }
}

LessonSession::~LessonSession() = default;

std::string LessonSession::mediaFolder() const
{
    // A composed lesson's line may bring its own media folder; otherwise the lesson's folder is
    // used, then the application's data folder.
    if (const LineSource* source = sourceOf(m_current); source && !source->mediaFolder.empty())
        return source->mediaFolder;
    return m_lesson.DataDir.empty() ? m_ctx.app.gDataDir : m_lesson.DataDir;
}

void LessonSession::useComposedLesson(ComposedLesson lesson)
{
    m_composed = std::move(lesson);
}

const LineSource* LessonSession::sourceOf(int line) const
{
    // Sources are indexed like lines, from 1; slot 0, lines outside the list and file lessons give
    // no source.
    if (!m_composed || line < 1 || line >= static_cast<int>(m_composed->sources.size()))
        return nullptr;
    return &m_composed->sources[static_cast<std::size_t>(line)];
}

int LessonSession::relationNumberOf(int line) const
{
    const LineSource* source = sourceOf(line);
    return source ? source->relationNumber : m_relationNumber;
}

void LessonSession::reportError(int code, const char* what)
{
    m_ctx.messages.SysMsg(errorT(code, 0, what), kLog);
}

int LessonSession::visualHint(int step) const
{
    // Hint orders cover steps 0 to 10; any other step gives hint 0.
    return step >= 0 && step <= 10 ? m_ctx.app.visualHintOrder[static_cast<std::size_t>(step)] : 0;
}

int LessonSession::spokenHint(int step) const
{
    return step >= 0 && step <= 10 ? m_ctx.app.spokenHintOrder[static_cast<std::size_t>(step)] : 0;
}

char LessonSession::placeholder() const
{
    // An empty placeholder option falls back to '-'.
    return m_ctx.options.hintPlaceholder.empty() ? '-' : m_ctx.options.hintPlaceholder.front();
}

int LessonSession::storyNumberOfLine(int line) const
{
    return line >= 0 && line <= 300 ? m_storyNumbers[static_cast<std::size_t>(line)] : 0;
}

void LessonSession::pause(int milliseconds)
{
    // The wait depth is raised for exactly as long as the wait lasts, since timers keep firing
    // meanwhile.
    ++m_waitDepth;
    m_ctx.waiter.waitMs(milliseconds);
    --m_waitDepth;
}

LessonSummary LessonSession::summary() const
{
    return {tallies(), m_rules.writtenHintsOn, ChoicesType(), m_exercise->choiceCount(), m_lesson.Title, m_shuffled};
}

SessionSnapshot LessonSession::snapshot() const
{
    SessionSnapshot out;
    out.lesson = m_lesson;
    out.lines = m_lines;
    out.ended = m_ended;
    out.mode = m_rules.mode;
    out.storyMode = m_storyMode;
    out.writtenHintsOn = m_rules.writtenHintsOn;
    out.spokenHintsOn = m_rules.spokenHintsOn;
    out.hintSuffix = m_hintSuffix;
    out.zoom = m_zoom;
    out.relationNumber = m_relationNumber;
    out.whTypeCount = m_whTypeCount;
    out.clearPromptMs = m_clearPromptMs;
    out.storyNumbers.assign(m_storyNumbers.begin(), m_storyNumbers.end());
    out.tallies = tallies();
    out.summary = summary();
    out.exercise = m_current;
    const ExerciseAttempt& attempt = m_exercise->attempt();
    out.phase = attempt.phase;
    out.texts = texts();
    out.instructionLine = m_instructionLine;
    out.choiceCount = m_exercise->choiceCount();
    out.choices = m_exercise->choiceList();
    out.selected = attempt.selected;
    out.attempt = attempt.attempt;
    out.revealed = attempt.revealed;
    return out;
}

// ---------------------------------------------------------------------------------------
// Trial events

TrialEvent LessonSession::event(TrialEventKind kind) const
{
    TrialEvent e;
    e.kind = kind;
    // A composed lesson's exercise is recorded under the lesson it comes from.
    const LineSource* source = sourceOf(m_current);
    e.lessonFile = source ? source->lessonFile : m_lesson.FileStem;
    e.lessonTitle = source ? source->lessonTitle : m_lesson.Title;
    e.module = m_ctx.app.gModule;
    e.exercise = m_current;
    e.cue = m_exercise->texts().cue;
    e.answer = m_exercise->texts().answer;
    e.responseMode = m_rules.mode;
    e.lessonResponseMode = m_rules.lessonMode;
    // A Shown event measures zero; every later event measures the time since the exercise was put
    // on screen.
    e.msSinceShown = kind == TrialEventKind::Shown ? 0 : m_ctx.clock.monotonicMs() - m_shownAtMs;
    e.attempt = m_exercise->attempt().attempt;
    return e;
}

void LessonSession::record(const TrialEvent& e)
{
    // A repeat of the same exercise's own earlier try is named by its letters, not as a
    // perseveration: only what the patient met in earlier exercises counts as earlier.
    if (e.kind == TrialEventKind::Shown) {
        m_earlierWords.insert(m_earlierWords.end(), m_exerciseWords.begin(), m_exerciseWords.end());
        m_exerciseWords.clear();
    } else if (e.kind == TrialEventKind::Answered || e.kind == TrialEventKind::Revealed) {
        // The answer is added once, at the first answer or reveal, and each non-empty typed
        // response follows. Example: answer "cat", typed "cap" and then "cat", gives [cat, cap,
        // cat], all of which move to the earlier words at the next Shown event.
        if (m_exerciseWords.empty())
            m_exerciseWords.push_back(e.answer);
        if (e.kind == TrialEventKind::Answered && e.responseMode == ResponseMode::Typed && !e.response.empty())
            m_exerciseWords.push_back(e.response);
    }
    // Every event reaches the tallies; the sink is optional.
    m_tallies.record(e);
    if (m_sink)
        m_sink->record(e);
}

// ---------------------------------------------------------------------------------------
// Lesson start and loading

void LessonSession::StartLesson()
{
    // Any exception while starting is logged with code 26 rather than passed on.
    try {
        m_view.arrangeCueArea(m_lesson.IsGraphic != 0);
        m_ctx.messages.CodeOutline(1, "Initializing Lesson with lesson data from file");
        // The lesson file is FileStem plus .txt in the media folder.
        LoadLesson(mediaFolder() + m_lesson.FileStem + ".txt");
        const KindLayout layout = m_type->layout();
        m_view.setZoomMenu(m_lesson.IsGraphic != 0 && layout.zoomable, m_zoomIndex);
        if (layout.blueClue)
            m_view.setClueColors(kBlue, std::nullopt);
        m_view.stopTimer(EngineTimer::ClearThePrompt);
        m_current = 0;
        m_exercisesShown = 0;
        QuestionNext();
    } catch (const std::exception& e) {
        reportError(26, e.what());
    }
}

void LessonSession::LoadLesson(const std::string& path)
{
    try {
        // The missed-word lists are cleared before each load, so they describe one lesson only.
        m_ctx.words.WordsMissed.clear();
        m_ctx.words.WordsRightAfterMiss.clear();
        const LoaderInputs in{m_ctx.app, m_ctx.options, m_ctx.messages, m_ctx.settings, m_ctx.random, m_ctx.cipherKey};
        applyLesson(loadLesson(in, m_lesson, *m_type, path, m_composed ? &*m_composed : nullptr));
    } catch (const std::exception& e) {
        reportError(25, e.what());
    }
}

void LessonSession::applyLesson(PreparedLesson&& p)
{
    m_lessonPath = p.path;
    m_lines = std::move(p.lines);
    // The rules are rebuilt from scratch: the lesson modes and hint switches come from the
    // prepared lesson, the rest from the context.
    m_rules = AttemptRules{};
    m_rules.mode = responseModeOf(p.choicesType);
    m_rules.lessonMode = responseModeOf(p.responseMode);
    m_rules.writtenHintsOn = p.writtenHintsOn;
    m_rules.spokenHintsOn = p.spokenHintsOn;
    m_rules.feedback = m_ctx.rules.feedback;
    m_rules.hintsAllowed = m_ctx.rules.hintsAllowed;
    m_rules.cueAllowed = m_ctx.rules.cueAllowed;
    m_rules.afterRight = m_ctx.rules.afterRight;
    m_storyMode = p.storyMode;
    m_shuffled = p.shuffled;
    m_storyNumbers = p.storyNumbers;
    m_whTypeCount = p.whTypeCount;
    m_relationNumber = p.relationNumber;
    m_repeatsLeft = p.repeats;
    m_clearPromptMs = p.clearPromptMs;
    m_zoom = p.zoom;
    m_zoomIndex = p.zoomIndex;
    m_hintSuffix = p.hintSuffix;
    // The exercise is made after the rules are set, so it is built with the new ones.
    m_exercise = freshExercise(nullptr);
    showWhHint(0);

    // Typed lessons get the typing box and the hint buttons the loader decided on; choice lessons
    // hide both hint buttons and reset the four choice colours to black on white.
    if (m_rules.mode == ResponseMode::Typed) {
        m_view.setAnswerMode(false);
        m_view.setHintButtonVisible(p.hintButton);
        m_view.setVerbalHintVisible(m_rules.spokenHintsOn);
    } else {
        m_view.setVerbalHintVisible(false);
        m_view.setAnswerMode(true);
        m_view.setHintButtonVisible(false);
        for (int i = 0; i < 4; ++i)
            m_view.setChoiceColors(i, kWhite, kBlack);
    }

    const KindLayout layout = m_type->layout();
    m_view.setStoryMode(layout.storyMode);
    if (layout.hintCharMenuOff)
        m_view.setHintCharMenuEnabled(false);
    m_view.setWideChoiceLayout(layout.wideChoices || (layout.relationsLayout && m_lesson.WideLayout != 0),
                               layout.relationsLayout);

    if (m_storyMode) {
        m_view.setQuestionList(p.storyEntries);
    } else if (m_view.questionListCount() != m_lines.Count) {
        std::vector<std::pair<std::string, int>> entries;
        for (int n = 1; n <= m_lines.Count; ++n)
            entries.emplace_back(std::to_string(n), n);
        m_view.setQuestionList(entries);
    }
    if (m_storyMode)
        m_view.setStoryFont(p.storyFont, p.storyFontSize);
    m_view.setFontMenuEnabled(m_storyMode);

    m_ctx.messages.CodeOutline(1, "Show Lesson for the first time");
    m_view.hideMemoryCover();
    // Tallies and word history restart with each load.
    m_tallies = TrialTallies{};
    m_earlierWords.clear();
    m_exerciseWords.clear();
}

void LessonSession::endUnplayableLesson()
{
    const std::string message = unplayableLessonMessage(m_lessonPath, m_type->plainTextLessonFile());
    // An empty message means the lesson reader already told the patient, so only the lesson ends.
    if (!message.empty()) {
        m_ctx.messages.WriteLog("Lesson not started. " + message);
        m_ctx.messages.boxes().show(message + "\n\nPlease choose another lesson.", vbExclamation,
                                    "Lesson not started");
    }
    EndLesson();
}

// ---------------------------------------------------------------------------------------
// Presentation

std::unique_ptr<Exercise> LessonSession::freshExercise(const Exercise* previous) const
{
    return std::make_unique<Exercise>(ExerciseRegions{m_view, m_view, m_view}, m_rules, previous);
}

void LessonSession::QuestionNext()
{
    // An ended lesson ignores further requests.
    if (m_ended)
        return;
    try {
        m_ctx.messages.CodeOutline(10, "QuestionNext - show next question");
        // The last exercise's traces go; the next starts fresh.
        m_view.setNextVisible(false);
        m_view.hideListHint();
        m_view.hideMissingLetters();
        m_view.setUserMessage("");
        m_view.stopTimer(EngineTimer::Blink);
        m_view.stopTimer(EngineTimer::ClearThePrompt);
        m_view.setCurrentChoice(-1);
        // A typed lesson that switched to choices for help goes back to typing for the next
        // exercise.
        if (m_rules.lessonMode == ResponseMode::Typed && m_rules.mode != ResponseMode::Typed) {
            m_rules.mode = ResponseMode::Typed;
            m_view.setAnswerMode(false);
        }
        // The new exercise is built from the one before; the old one is destroyed once the new one
        // is assigned, so the pointer is valid only during that construction.
        m_exercise = freshExercise(m_exercise.get());
        ++m_current;
        // Exercises without an answer are passed over; each pass moves on or ends the lesson.
        for (;;) {
            if (m_current > m_lines.Count) {
                // A lesson that showed nothing has nothing to congratulate on or to repeat.
                if (m_exercisesShown == 0) {
                    endUnplayableLesson();
                    return;
                }
                if (m_repeatsLeft > 0) {
                    --m_repeatsLeft;
                    ShowFeedback("Let's repeat that lesson", 5000, "ATTENTION");
                    // The feedback box waits modally, and timers may end the lesson meanwhile, so
                    // nothing more is done in that case.
                    if (m_ended)
                        return;
                    m_current = 1;
                } else {
                    ShowFeedback("Congratulations!  You have finished this lesson", 6000, "ATTENTION");
                    EndLesson();
                    return;
                }
            }
            m_ctx.messages.CodeOutline(11, "QuestionDisplay");
            // QuestionDisplay returns false only for a line without an answer, so the loop moves
            // on to the next line.
            if (QuestionDisplay() || m_ended)
                return;
            m_exercise = freshExercise(m_exercise.get());
            ++m_current;
        }
    } catch (const std::exception& e) {
        reportError(28, e.what());
    }
}

bool LessonSession::QuestionDisplay()
{
    try {
        m_view.setFillinText("");
        m_view.setFillinBackground(kWhite);
        showWhHint(0);

        Exercise& exercise = *m_exercise;
        const LineSource* source = sourceOf(m_current);
        // A composed line brings its own WH type; file lines pass 0.
        exercise.takeLine(m_lines.line(m_current), m_current, *m_type, relationNumberOf(m_current), m_ctx.options,
                          m_ctx.random, m_ctx.messages, source ? source->whType : 0);
        if (!exercise.hasAnswer()) {
            // Judging it would call any choice right (or none): the lesson goes on without it.
            m_ctx.messages.SysMsg("Lesson " + m_lesson.FileStem + ".txt: exercise " + std::to_string(m_current) +
                                      " has no answer and is skipped",
                                  kLog);
            return false;
        }
        ++m_exercisesShown;

        // Speak buttons need the application's gPlus flag and a kind that offers them, and each
        // one appears only when its sound can be heard.
        const bool speak = m_ctx.app.gPlus && m_type->speakButtons();
        m_view.setSpeakCueVisible(speak && cueCanBeHeard());
        m_view.setSpeakAnswerVisible(speak && answerCanBeHeard());

        // m_ignoreQuestionClick is raised while the question list selection is changed from here.
        m_ignoreQuestionClick = true;
        if (m_storyMode) {
            const int story = storyNumberOfLine(m_current);
            // The list holds stories, not lines, so the 0-based story index is selected.
            m_view.selectQuestion(story - 1);
            m_ignoreQuestionClick = false;
            if (m_current > 1 && story != storyNumberOfLine(m_current - 1)) {
                ++m_waitDepth;
                m_ctx.feedback.Bmsg_Display("Story #" + std::to_string(story),
                                            "expiration=10;Cancel=0;Top=.5;Left=.25;fontsize=VERY LARGE", "New Story");
                --m_waitDepth;
                if (m_ended)
                    return true;
            }
        } else {
            m_view.selectQuestion(m_current - 1);
        }
        m_ignoreQuestionClick = false;

        m_view.setClue("", false);
        m_view.setHintCaption("", false);

        // With the visual cue hidden, the cue area is cleared instead of drawn.
        if (!m_ctx.options.gHideVisualCue)
            DisplayPrompt(exercise.texts().cue);
        else
            m_view.clearCueText();

        // Choices are built in both modes; only a choices exercise sizes its list from the option
        // and shows it.
        if (m_rules.mode == ResponseMode::Typed) {
            m_view.setAnswerMode(false);
            m_view.setFillinText("");
            exercise.buildChoices(m_ctx.random, m_ctx.options.gCapitalizeContent);
        } else {
            m_view.setAnswerMode(true);
            exercise.countChoices(m_ctx.options.choicesInMultipleChoice);
            exercise.buildChoices(m_ctx.random, m_ctx.options.gCapitalizeContent);
            exercise.showChoices();
        }

        if (m_rules.hintsAllowed)
            ShowWrittenHint(0);
        // Read aloud: the instruction first, then the exercise's own spoken pre-hint.
        hear(SpokenItem::Instruction, SpeechRequest::ByItself, std::string(), m_instructionLine, false);
        if (m_rules.hintsAllowed)
            PlaySpokenHint(false);
        if (m_ctx.options.playSentenceCueAutomatically)
            m_view.startTimer(EngineTimer::PlaySentenceCue, 1000);

        // The exercise is told it is shown before the focus moves and the shown time is taken, so
        // the Shown event starts its timing at zero.
        step(AttemptEvent::of(AttemptEventKind::Shown));
        m_view.focusAnswer(m_rules.mode == ResponseMode::Typed);
        m_shownAtMs = m_ctx.clock.monotonicMs();
        record(event(TrialEventKind::Shown));
    } catch (const std::exception& e) {
        reportError(27, e.what());
    }
    // The result is true even after an exception, which is logged with code 27, so QuestionNext
    // stops at this line.
    return true;
}

void LessonSession::DisplayPrompt(std::string cue)
{
    try {
        m_instructionLine = tutor::instructionLine(ChoicesType(), m_lesson.Prompt);
        m_view.setUserMessage(m_instructionLine);
        // A prompt time of 0 starts memory reading without a clear timer. A positive time also
        // clears the cue after m_clearPromptMs, so 5 seconds gives 5000 ms; below 0 there is no
        // reading phase.
        if (m_ctx.options.timeToDisplayPrompt >= 0) {
            if (m_ctx.options.timeToDisplayPrompt > 0)
                m_view.startTimer(EngineTimer::ClearThePrompt, m_clearPromptMs);
            m_memory->startReading(m_instructionLine);
        }

        bool picture = false;
        std::string pictureName;
        // A "p:" cue names a picture; an "f:" cue is replaced by the presenter's text for it,
        // looked up with the media folder.
        if (startsWithNoCase(cue, "p:")) {
            picture = true;
            pictureName = trim(cue.substr(2));
        } else if (startsWithNoCase(cue, "f:")) {
            cue = m_presenter.cueText(cue, mediaFolder());
        }

        switch (m_type->clueLine()) {
        case ClueLine::RelationPhrase:
        {
            const LineSource* source = sourceOf(m_current);
            // The stem is the source lesson's file for a composed line, otherwise this lesson's
            // own.
            const std::string& stem = source ? source->lessonFile : m_lesson.FileStem;
            m_view.setClue(stem, true);
            m_view.setClue(relationPhrase(stem, relationNumberOf(m_current)), true);
        }
            break;
        case ClueLine::ClueText:
            m_view.setClue(m_exercise->texts().clueText, true);
            break;
        case ClueLine::None:
            break;
        }

        if (m_type->cueIsPicture()) {
            // The cue is always a picture; a "p:" in front is tolerated.
            picture = true;
            if (pictureName.empty())
                pictureName = trim(cue);
        }

        // A picture ends the cue here; otherwise any earlier picture is cleared, and the cue goes
        // to the story helper in story mode or is printed as text.
        if (picture) {
            m_presenter.showPicture(pictureName, mediaFolder(), m_zoom);
            return;
        }
        m_view.clearPicture();
        if (m_storyMode) {
            m_story->showStory(cue);
            return;
        }
        m_presenter.printCueText(cue);
    } catch (const std::exception& e) {
        reportError(21, e.what());
    }
}

} // namespace tutor
