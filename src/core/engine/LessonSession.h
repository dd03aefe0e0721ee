#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/LessonInfo.h"
#include "content/LessonLines.h"
#include "engine/EngineKey.h"
#include "engine/EngineTimer.h"
#include "engine/LessonTallies.h"

namespace tutor {

struct AppState;
struct UserOptions;
struct WordLists;
class Clock;
class EventWaiter;
class ExerciseView;
class FeedbackPort;
class LessonExtensions;
class LessonSettings;
class MessageBoxes;
class RandomNumbers;
class SoundSink;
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
    LessonExtensions& extensions;
    std::string cipherKey;
    bool showResultsAtEnd = true;
};

// The lesson of the exercise screen: its lines, the exercise on screen, the answer state and
// the tallies, with every rule of loading, presenting, judging and hinting. The screen draws
// what the session tells it through ExerciseView and forwards clicks, keys and timers here.
class LessonSession {
public:
    enum class Input : int { Idle = 0, AnswerDisplayed = 1, WaitingForAnswer = 2, JustJudged = 3 };

    LessonSession(EngineContext context, ExerciseView& view, LessonInfo lesson);

    // Lesson start: arrange the screen, load the lesson file and show the first exercise.
    void StartLesson();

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
    const std::string& Cue() const { return m_cue; }
    const std::string& answer() const { return m_answer; }
    const std::string& ExtraText(int slot) const { return m_extraTexts.at(static_cast<std::size_t>(slot)); }
    const std::string& ClueText() const { return m_clueText; }
    const std::string& Field10Text() const { return m_field10Text; }
    const std::string& CueSound() const { return m_cueSound; }
    const std::string& AnswerSound() const { return m_answerSound; }
    const std::string& ResponseText() const { return m_responseText; }
    const std::string& instructionLine() const { return m_instructionLine; }
    const LessonTallies& tallies() const { return m_tallies; }
    bool WrittenHintsOn() const { return m_writtenHintsOn; }
    bool SpokenHintsOn() const { return m_spokenHintsOn; }
    int WrittenHintLevel() const { return m_writtenHintLevel; }
    const std::string& HintSuffix() const { return m_hintSuffix; }
    double zoomFactor() const { return m_zoom; }
    int relationNumber() const { return m_relationNumber; }
    bool storyMode() const { return m_storyMode; }
    int storyNumberOfLine(int line) const;
    int CurrentWhType() const { return m_currentWhType; }
    int whTypeCount() const { return m_whTypeCount; }
    int clearPromptMs() const { return m_clearPromptMs; }
    bool ended() const { return m_ended; }
    int repeatsLeft() const { return m_repeatsLeft; }

    // The pattern to show for a guess (may make an alternative answer the answer, once).
    std::string CorrectLettersInGuess(const std::string& guess);

    ExerciseView& view() { return m_view; }
    EngineContext& context() { return m_ctx; }

private:
    void LoadLesson(const std::string& path);
    void checkMediaForDebugging();
    void checkWhSoundsForDebugging();
    void TestLessonData();
    bool QuestionDisplay();
    void endUnplayableLesson();
    void takeExerciseTexts();
    int PickWhType();
    void DisplayPrompt(std::string cue);
    void DISPLAYgraphic(const std::string& name);
    void BuildChoiceList();
    void showChoices();

    bool InputAllowed(const std::string& what);
    void HighlightChoice(int index);
    void HighlightCorrectChoice(int index);
    void MoveChoiceHighlight(int step);
    void ShowFeedback(const std::string& text, int milliseconds, const std::string& kind);
    void countAttempt();
    void pause(int milliseconds);

    void ShowWrittenHint(int step);
    void NextWrittenHint();
    void PlaySpokenHint();
    void ConfigureCue(int code);
    void playMedia(const std::string& name);
    void speakCue(bool counted);
    void speakAnswer(bool counted);

    void exitLesson();
    void showFieldData();
    bool keyTooSoon();
    void ClearPromptIfMemory();
    int visualHint(int step) const;
    int spokenHint(int step) const;
    char placeholder() const;
    std::string mediaFolder() const;
    void reportError(int code, const char* what);

    EngineContext m_ctx;
    ExerciseView& m_view;
    LessonInfo m_lesson;

    LessonLines m_lines;
    int m_current = 0;
    std::string m_lessonPath;
    int m_exercisesShown = 0; // exercises put on screen in this lesson
    std::vector<std::string> m_fields; // fields 1..n of the current line (slot 0 unused)
    int m_fieldCount = 0;
    int m_choicesType = 1;
    int m_lessonResponseMode = 1;
    bool m_storyMode = false;
    std::array<std::int16_t, 301> m_storyNumbers{};
    int m_whTypeCount = 0;
    int m_currentWhType = 0;
    int m_relationNumber = 0;
    int m_repeatsLeft = 0;
    int m_clearPromptMs = 0;
    int m_choicesTypeLoaded = 1;
    double m_zoom = 1.0;
    int m_zoomIndex = 0;
    bool m_ignoreQuestionClick = false;
    std::string m_hintSuffix;

    // The exercise on screen.
    std::string m_cue;
    std::string m_answer;
    std::array<std::string, 4> m_wrongChoices;  // 1..3
    std::array<std::string, 16> m_extraTexts;   // 1..15
    std::string m_clueText;
    std::string m_field10Text;
    std::string m_cueSound;
    std::string m_answerSound;
    std::string m_questionWordSound;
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
    int m_praiseNumber = 1;
    int m_wrongNumber = 1;
    static constexpr int TriesAllowedMultipleChoice = 2;
    static constexpr int kFillinTries = 4;

    // Hints.
    bool m_writtenHintsOn = false;
    bool m_spokenHintsOn = false;
    int m_writtenHintLevel = 0;
    int m_spokenHintLevel = 0;
    bool m_hintTargetChosen = false;
    bool m_cueSpokenThisExercise = false;
    bool m_answerSpokenThisExercise = false;

    // Pictures.
    std::string m_lastPicture;
    int m_lastPick = 0;
    int m_lastPickCount = 0;

    LessonTallies m_tallies;
    long long m_lastKeyMs = -1000000;
    int m_waitDepth = 0;
    bool m_ended = false;
};

} // namespace tutor
