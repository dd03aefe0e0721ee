/*
 * Implements the lesson-results port: at a lesson's end it builds a LessonResults from the session
 * summary, the application state, the user options and the word lists, and hands it to the
 * Statistics screen. It keeps references to all four objects, so they must outlive it. An optional
 * callback runs before each report is shown.
 */
#include "ui/app/ResultsExtensions.h"

#include "app/AppState.h"
#include "app/UserOptions.h"
#include "clients/LessonResults.h"
#include "engine/HintRules.h"
#include "engine/WordLists.h"
#include "ui/screens/Statistics.h"

namespace tutor::ui {

ResultsExtensions::ResultsExtensions(const AppState& app, const UserOptions& options, const WordLists& words,
                                     Statistics& statistics)
    : m_app(app)
    , m_options(options)
    , m_words(words)
    , m_statistics(statistics)
{
}

// A plain copy into the report, with no side effects. The options and word counts are read when
// this is called, not when the lesson began.
LessonResults ResultsExtensions::resultsOf(const LessonSummary& summary, const AppState& app,
                                           const UserOptions& options, const WordLists& words)
{
    LessonResults r;
    const LessonTallies& t = summary.tallies;
    r.ExercisesAnswered = t.ExercisesAnswered;
    r.ExercisesSkipped = t.ExercisesSkipped;
    r.CorrectAfterTries = t.CorrectAfterTries;
    r.ExercisesWithSpokenCue = t.ExercisesWithSpokenCue;
    r.ExercisesWithSpokenAnswer = t.ExercisesWithSpokenAnswer;
    r.WrittenHintsGiven = t.WrittenHintsGiven;
    r.WordsMissed = words.WordsMissed;
    r.WordsRightAfterMiss = words.WordsRightAfterMiss;
    r.typedErrors = t.typedErrors;
    // The loop runs over the size of visualHintNames, so app.visualHintOrder must have at least
    // that many entries.
    for (std::size_t i = 0; i < r.visualHintNames.size(); ++i)
        r.visualHintNames[i] = HintName(app.visualHintOrder[i]);
    r.WrittenHintsOn = summary.writtenHintsOn;
    r.ChoicesType = summary.choicesType;
    r.ChoiceCount = summary.choiceCount;
    r.TimeToDisplayPrompt = options.timeToDisplayPrompt;
    r.randomQuestionOrder = summary.shuffled;
    r.hideVisualCue = options.gHideVisualCue;
    r.playSentenceCueAutomatically = options.playSentenceCueAutomatically;
    r.gPlus = app.gPlus;
    r.module = app.profile;
    r.lessonTitle = summary.lessonTitle;
    return r;
}

void ResultsExtensions::showLessonResults(const LessonSummary& summary)
{
    // The callback runs first, so whatever it records is already in place when the statistics
    // screen receives the results.
    if (m_beforeResults)
        m_beforeResults();
    m_statistics.ShowLessonResults(resultsOf(summary, m_app, m_options, m_words));
}

} // namespace tutor::ui
