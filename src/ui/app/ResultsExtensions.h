#pragma once

#include <memory>

#include "engine/LessonExtensions.h"

namespace tutor {
struct AppState;
struct UserOptions;
struct WordLists;
struct LessonResults;
} // namespace tutor

namespace tutor::ui {

class Statistics;

// The lesson's end: the session's tallies become the results report on the statistics
// screen, from which the therapist saves them into the client's record.
class ResultsExtensions : public LessonExtensions {
public:
    ResultsExtensions(const AppState& app, const UserOptions& options, const WordLists& words, Statistics& statistics);

    void ShowLessonResults(LessonSession& session) override;

    // What the report reads, taken from the session and the options in force.
    static LessonResults resultsOf(const LessonSession& session, const AppState& app, const UserOptions& options,
                                   const WordLists& words);

private:
    const AppState& m_app;
    const UserOptions& m_options;
    const WordLists& m_words;
    Statistics& m_statistics;
};

} // namespace tutor::ui
