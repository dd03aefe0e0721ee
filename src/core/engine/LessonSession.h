#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LessonInfo.h"
#include "content/LessonLines.h"
#include "engine/CuePresenter.h"
#include "engine/EngineKey.h"
#include "engine/EngineTimer.h"
#include "engine/ExerciseType.h"
#include "engine/LessonTallies.h"
#include "engine/SessionPorts.h"
#include "engine/TrialEvents.h"
#include "engine/TrialTallies.h"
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
};

// The lesson of the exercise screen. It owns the input state and the tallies and moves
// through the exercises; the lesson comes prepared from the loader, the rules of each kind
// of exercise from its ExerciseType, judging and the step after an answer from Judging.
// The screen draws what the session tells it through ExerciseView and forwards clicks, keys
// and timers here. Every exercise is reported to the trial event sink as it happens.
class LessonSession {
public:
    enum class Input : int { Idle = 0, AnswerDisplayed = 1, WaitingForAnswer = 2, JustJudged = 3 };

    LessonSession(EngineContext context, ExerciseView& view, LessonInfo lesson);
    ~LessonSession();

    // Lesson start: arrange the screen, load the lesson file and show the first exercise.
    void StartLesson();

    // Where the trial events go besides the tallies (none by default).
    void setTrialEventSink(TrialEventSink* sink) { m_sink = sink; }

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

    // Routines other parts of the screen call.
    void QuestionNext();
    void SelectionMade(bool reveal);
    void ShowCorrectAnswer(const std::string& message, bool keepState);
    void EndLesson();
    bool HighlightSearchText(const std::string& text);
    void ShowUserMessage(const std::string& text);
    void ChangeHintPlaceholder();

    // What the session holds, for the screen, the reports and tests.
    const LessonInfo& gLesson() const { return m_lesson; }
    const LessonLines& lines() const { return m_lines; }
    const ExerciseType& exerciseType() const { return *m_type; }
    int currentExercise() const { return m_current; }
    Input InputState() const { return m_inputState; }
    int ChoicesType() const { return m_choicesType; }
    int LessonResponseMode() const { return m_lessonResponseMode; }
    int ChoiceCount() const { return m_choiceCount; }
    const std::vector<std::string>& ChoiceList() const { return m_choiceList; }
    int SelectedChoice() const { return m_selectedChoice; }
    int AttemptCount() const { return m_attemptCount; }
    bool AnswerIsCorrect() const { return m_answerIsCorrect; }
    bool AnswerRevealed() const { return m_answerRevealed; }
    const std::string& Cue() const { return m_texts.cue; }
    const std::string& answer() const { return m_texts.answer; }
    const std::string& ExtraText(int slot) const { return m_texts.extraTexts.at(static_cast<std::size_t>(slot)); }
    const std::string& ClueText() const { return m_texts.clueText; }
    const std::string& Field10Text() const { return m_texts.field10Text; }
    const std::string& CueSound() const { return m_texts.cueSound; }
    const std::string& AnswerSound() const { return m_texts.answerSound; }
    const std::string& ResponseText() const { return m_responseText; }
    const std::string& instructionLine() const { return m_instructionLine; }
    const LessonTallies& tallies() const { return m_tallies.tallies(); }
    LessonSummary summary() const;
    bool WrittenHintsOn() const { return m_writtenHintsOn; }
    bool SpokenHintsOn() const { return m_spokenHintsOn; }
    int WrittenHintLevel() const { return m_writtenHintLevel; }
    const std::string& HintSuffix() const { return m_hintSuffix; }
    double zoomFactor() const { return m_zoom; }
    int relationNumber() const { return m_relationNumber; }
    bool storyMode() const { return m_storyMode; }
    int storyNumberOfLine(int line) const;
    int CurrentWhType() const { return m_texts.whType; }
    int whTypeCount() const { return m_whTypeCount; }
    int clearPromptMs() const { return m_clearPromptMs; }
    bool ended() const { return m_ended; }
    int repeatsLeft() const { return m_repeatsLeft; }

    // The pattern to show for a guess (may make an alternative answer the answer, once).
    std::string CorrectLettersInGuess(const std::string& guess);

private:
    // Says on the message line that sound is off; true when it is (nothing then plays).
    bool saySoundIsOff();
    void LoadLesson(const std::string& path);
    void applyLesson(PreparedLesson&& lesson);
    bool QuestionDisplay();
    void endUnplayableLesson();
    void DisplayPrompt(std::string cue);
    void BuildChoiceList();
    void showChoices();
    void resetExercise();

    bool InputAllowed(const std::string& what);
    void HighlightChoice(int index);
    void HighlightCorrectChoice(int index);
    void MoveChoiceHighlight(int step);
    void ShowFeedback(const std::string& text, int milliseconds, const std::string& kind);
    void countAttempt();
    void pause(int milliseconds);
    void tryAgainWithChoices(const std::string& wrongSentence, const std::string& wrongPhrase);
    bool revealAfterLastTry(bool choices, bool triesUsedUp, const std::string& wrongSentence,
                            const std::string& wrongPhrase);

    void debugRevealStoryAnswer();

    void ShowWrittenHint(int step);
    bool NextWrittenHint();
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
    LessonLines m_lines;
    std::string m_lessonPath;
    int m_choicesType = 1;
    int m_lessonResponseMode = 1;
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
    bool m_writtenHintsOn = false;
    bool m_spokenHintsOn = false;

    // The exercise on screen.
    int m_current = 0;
    int m_exercisesShown = 0; // exercises put on screen in this lesson
    std::vector<std::string> m_fields; // fields 1..n of the current line (slot 0 unused)
    bool m_ignoreQuestionClick = false;
    ExerciseTexts m_texts;
    std::string m_instructionLine;
    int m_choiceCount = 4;
    std::vector<std::string> m_choiceList;

    // The answer.
    Input m_inputState = Input::Idle;
    int m_attemptCount = 0;
    int m_selectedChoice = 0;
    int m_highlighted = -1;
    bool m_answerIsCorrect = false;
    bool m_answerRevealed = false;
    std::string m_responseText;

    // Hints and sounds of the exercise on screen.
    int m_writtenHintLevel = 0;
    int m_spokenHintLevel = 0;
    bool m_hintTargetChosen = false;
    bool m_cueSpokenThisExercise = false;
    std::string m_sentenceReadAloud; // the story sentence last read aloud by itself

    // The trial events: the tallies are folded from them.
    TrialTallies m_tallies;
    TrialEventSink* m_sink = nullptr;
    long long m_shownAtMs = 0;

    long long m_lastKeyMs = -1000000;
    int m_waitDepth = 0;
    bool m_ended = false;
};

} // namespace tutor
