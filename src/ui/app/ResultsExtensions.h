#pragma once

#include <functional>
#include <memory>

#include "engine/SessionPorts.h"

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
class ResultsExtensions : public LessonResultsPort {
public:
    ResultsExtensions(const AppState& app, const UserOptions& options, const WordLists& words, Statistics& statistics);

    void showLessonResults(const LessonSummary& summary) override;
    // Told before the results of a lesson are shown (the program notes which run they are of).
    void setBeforeResults(std::function<void()> before) { m_beforeResults = std::move(before); }

    // What the report reads, taken from the lesson and the options in force.
    static LessonResults resultsOf(const LessonSummary& summary, const AppState& app, const UserOptions& options,
                                   const WordLists& words);

private:
    const AppState& m_app;
    const UserOptions& m_options;
    const WordLists& m_words;
    Statistics& m_statistics;
    std::function<void()> m_beforeResults;
};

} // namespace tutor::ui
