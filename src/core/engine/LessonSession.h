#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/LessonInfo.h"
#include "content/LessonLines.h"
#include "engine/ComposedLesson.h"
#include "engine/CuePresenter.h"
#include "engine/EngineKey.h"
#include "engine/EngineTimer.h"
#include "engine/Exercise.h"
#include "engine/ExerciseAttempt.h"
#include "engine/ExerciseType.h"
#include "engine/LessonTallies.h"
#include "engine/SessionPorts.h"
#include "engine/TrialEvents.h"
#include "engine/TrialTallies.h"
#include "diagnosis/TypedErrors.h"
#include "sound/SpeechRules.h"

namespace tutor {

struct AppState;
struct PreparedLesson;
struct UserOptions;
struct WordLists;
class Clock;
class EventWaiter;
class ExerciseView;
class FeedbackPort;
class LessonSettings;
class RandomNumbers;
class SoundSink;
class SpokenHelp;
class SystemMessages;

// Rules a lesson may set for all its exercises, whatever its module: a lesson without feedback
// or hints is a value here, not a branch in the session.
struct LessonRules {
    bool feedback = true;     // praise and wrong-answer messages
    bool hintsAllowed = true; // written and spoken hints, asked for or brought by a wrong answer
    bool cueAllowed = true;   // the cue heard again, asked for or by itself
    AfterRight afterRight = AfterRight::MoveOn;
};

// Everything a lesson needs from the rest of the program.
struct EngineContext {
    AppState& app;
    UserOptions& options;
    SystemMessages& messages;
    LessonSettings& settings;
    FeedbackPort& feedback;
    SoundSink& sound;
    EventWaiter& waiter;
    const Clock& clock;
    RandomNumbers& random;
    WordLists& words;
    SessionPorts ports;
    std::string cipherKey;
    bool showResultsAtEnd = true;
    // Recordings or the synthetic voice for what the lesson says; null: recordings only.
    SpokenHelp* speech = nullptr;
    LessonRules rules;
};

// The lesson and the exercise on screen at one moment, as plain values: what the screen's key
// routing, the results report and the tests read.
struct SessionSnapshot {
    // The lesson.
    LessonInfo lesson;
    LessonLines lines;
    bool ended = false;
    ResponseMode mode = ResponseMode::Choices; // how its exercises are answered
    bool storyMode = false;
    bool writtenHintsOn = false;
    bool spokenHintsOn = false;
    std::string hintSuffix;
    double zoom = 1.0;
    int relationNumber = 0;
    int whTypeCount = 0;
    int clearPromptMs = 0;
    std::vector<int> storyNumbers; // by line, 0..300
    LessonTallies tallies;
    LessonSummary summary;

    // The exercise on screen.
    int exercise = 0; // its line
    AttemptPhase phase = AttemptPhase::Presenting;
    ExerciseTexts texts;
    std::string instructionLine;
    int choiceCount = 0;
    std::vector<std::string> choices;
    int selected = 0;
    int attempt = 0;
    bool revealed = false;
};

// The lesson of the exercise screen: its lines and the exercise on screen (an Exercise, made
// fresh for each), repeats, story numbers, zoom, the ports, the tallies and the trial event
// sink, the waits and the end. The lesson comes prepared from the loader, the rules of each
// kind of exercise from its ExerciseType, the steps of an exercise from ExerciseAttempt's table.
// The screen draws what the session tells it through ExerciseView and forwards clicks, keys
// and timers here. Every exercise is reported to the trial event sink as it happens.
class LessonSession {
public:
    LessonSession(EngineContext context, ExerciseView& view, LessonInfo lesson);
    ~LessonSession();

    // Lesson start: arrange the screen, load the lesson file and show the first exercise.
    void StartLesson();

    // Plays these lines, each from its own lesson, instead of the lesson's file (the review).
    // Call before StartLesson.
    void useComposedLesson(ComposedLesson lesson);
    bool playsComposedLesson() const { return m_composed.has_value(); }

    // Where the trial events go besides the tallies (none by default).
    void setTrialEventSink(TrialEventSink* sink) { m_sink = sink; }
    // What names the kind of a wrong typed answer; none: only the letters are compared.
    void setTypedAnswerDiagnoser(TypedAnswerDiagnoser* diagnoser) { m_diagnoser = diagnoser; }

    // Events forwarded by the screen.
    void onChoiceMouseMove(int index);
    void onChoiceClick(int index);
    void onChoiceDoubleClick(int index);
    void onKey(EngineKey key);
    void onFillinChanged();
    void onNextClicked();
    void onUserMessageClicked();
    void onHintClicked();
    void onVerbalHintClicked();
    void onSpeakCueClicked();
    void onSpeakAnswerClicked();
    // Say aloud a choice (right-click, or F5 on the highlighted one), the story sentence at
    // the reading cursor, or the message line.
    void onSpeakChoice(int index);
    void onSpeakStorySentence();
    void onSpeakMessageLine();
    void onQuestionSelected(int itemData);
    void onTimer(EngineTimer timer);
    void onZoom(int index);
    void onGrayBackgroundClue();
    void onOptionsMenu();
    void onHintCharMenu();
    void onStatisticsMenu();
    void onExitMenu();
    // The window is being closed by the user.
    void onClose();

    // The next exercise, whatever the one on screen.
    void QuestionNext();

    SessionSnapshot snapshot() const;

    // The pattern a written hint shows for a guess (may make an alternative answer the answer,
    // once).
    std::string CorrectLettersInGuess(const std::string& guess);

private:
    void SelectionMade(bool reveal);
    void ShowCorrectAnswer(const std::string& message);
    void EndLesson();
    bool HighlightSearchText(const std::string& text);
    const LessonTallies& tallies() const { return m_tallies.tallies(); }
    LessonSummary summary() const;
    int storyNumberOfLine(int line) const;
    int ChoicesType() const { return m_rules.mode == ResponseMode::Choices ? 1 : 0; }

    // Says on the message line that sound is off; true when it is (nothing then plays).
    bool saySoundIsOff();
    void LoadLesson(const std::string& path);
    void applyLesson(PreparedLesson&& lesson);
    bool QuestionDisplay();
    void endUnplayableLesson();
    void DisplayPrompt(std::string cue);
    std::unique_ptr<Exercise> freshExercise(const Exercise* previous) const;
    const ExerciseTexts& texts() const { return m_exercise->texts(); }

    // One step of the exercise on screen (ExerciseAttempt's table), then its effects in order.
    void step(const AttemptEvent& event);
    void perform(const AttemptEffect& effect);
    void judge(bool triesUsedUp);
    void ShowFeedback(const std::string& text, int milliseconds, const std::string& kind);
    void pause(int milliseconds);
    void tryAgainWithChoices(int highlighted, bool feedback);
    bool revealAfterLastTry(bool triesUsedUp, bool feedback);

    void debugRevealStoryAnswer();

    void ShowWrittenHint(int step);
    void PlaySpokenHint(bool asked); // asked: by the patient, not the exercise's pre-hint
    void ConfigureCue(int code);
    void playMedia(const std::string& name);
    // A recording of the lesson when it exists, else the words by the synthetic voice when
    // the client allows it; returns whether anything is heard. wait: as a cue, to the end.
    bool hear(SpokenItem item, SpeechRequest request, const std::string& soundName, const std::string& text,
              bool wait = true);
    bool willBeHeard(SpokenItem item, SpeechRequest request, const std::string& soundName,
                     const std::string& text) const;
    bool cueCanBeHeard() const;
    bool answerCanBeHeard() const;
    void readStorySentenceAloud();
    void speakCue(bool counted);
    void speakAnswer(bool counted);
    void showWhHint(int level);
    void showResults();

    void exitLesson();
    void showFieldData();
    bool keyTooSoon();
    void ClearPromptIfMemory();
    int visualHint(int step) const;
    int spokenHint(int step) const;
    char placeholder() const;
    std::string mediaFolder() const;
    // The lesson line `line` comes from when the lesson is composed (null: the lesson's own).
    const LineSource* sourceOf(int line) const;
    int relationNumberOf(int line) const;
    void reportError(int code, const char* what);

    TrialEvent event(TrialEventKind kind) const;
    void record(const TrialEvent& event);

    EngineContext m_ctx;
    ExerciseView& m_view;
    LessonInfo m_lesson;
    std::unique_ptr<ExerciseType> m_type;
    // The ports, the screen's own or the plain ones.
    std::unique_ptr<PlainMemoryPractice> m_plainMemory;
    std::unique_ptr<PlainStory> m_plainStory;
    MemoryPracticePort* m_memory = nullptr;
    StoryPort* m_story = nullptr;
    CuePresenter m_presenter;

    // The lesson as loaded.
    std::optional<ComposedLesson> m_composed;
    LessonLines m_lines;
    std::string m_lessonPath;
    AttemptRules m_rules;
    bool m_storyMode = false;
    bool m_shuffled = false;
    std::array<std::int16_t, 301> m_storyNumbers{};
    int m_whTypeCount = 0;
    int m_relationNumber = 0;
    int m_repeatsLeft = 0;
    int m_clearPromptMs = 0;
    double m_zoom = 1.0;
    int m_zoomIndex = 0;
    std::string m_hintSuffix;

    // The exercise on screen, made fresh for each one shown.
    int m_current = 0;
    int m_exercisesShown = 0; // exercises put on screen in this lesson
    std::unique_ptr<Exercise> m_exercise;
    bool m_ignoreQuestionClick = false;
    std::string m_instructionLine;
    std::string m_sentenceReadAloud; // the story sentence last read aloud by itself

    // The trial events: the tallies are folded from them.
    TrialTallies m_tallies;
    TrialEventSink* m_sink = nullptr;
    long long m_shownAtMs = 0;
    // What a wrong typed answer may repeat: the answers and typed responses of the lesson's
    // exercises before the one on screen, and those of the one on screen so far.
    TypedAnswerDiagnoser* m_diagnoser = nullptr;
    std::vector<std::string> m_earlierWords;
    std::vector<std::string> m_exerciseWords;

    long long m_lastKeyMs = -1000000;
    int m_waitDepth = 0;
    bool m_ended = false;
};

} // namespace tutor
