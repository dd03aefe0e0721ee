/*
 * Gives the history tests a fresh history file in a temporary folder, plus a way to fill it with
 * whole runs without a lesson on screen. addRun turns each ExercisePlan into an ExerciseRecord and
 * saves it between beginRun and endRun. Answers get made-up timings of one second per attempt.
 * Every message the store reports goes into reported, which tests read after acting. count opens
 * its own connection to the same file, so tests can check what a separate reader would see.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/Fakes.h"
#include "history/HistoryStore.h"
#include "history/SqliteDb.h"

namespace tutor::testing {

// An exercise as tests describe it: what was asked, how it went, when.
struct ExercisePlan {
    std::string cue;
    std::string answer;
    // Pairs of given response and whether it was right, in the order they were given; addRun
    // numbers the attempts from 1.
    std::vector<std::pair<std::string, bool>> answers; // response, correct
    CueLevel cueLevel = CueLevel::None;
    bool firstTryCorrect = false;
    bool revealed = false;
    bool skipped = false;
    long long activeMs = 0;
    std::string shownAt = "2026-03-02 10:00:00";
};

// A history file in a temporary folder, and the messages it reported.
struct HistoryFixture : ::testing::Test {
    // The declaration order matters: store is built by makeStore, which reads path and captures
    // reported, so both must be declared above it.
    TempDir dir;
    std::string path = dir.file("clients/history.sqlite");
    std::vector<std::string> reported;
    std::unique_ptr<HistoryStore> store = makeStore();

    // The optional recordPathFor is passed straight to the store. The reporter lambda captures
    // this, so the store must not outlive the fixture.
    std::unique_ptr<HistoryStore> makeStore(std::function<std::string(const std::string&)> recordPathFor = {})
    {
        auto s = std::make_unique<HistoryStore>(path, std::move(recordPathFor));
        s->setErrorReporter([this](const std::string& m) { reported.push_back(m); });
        return s;
    }

    RunStart runOf(int client, int module, const std::string& lesson, const std::string& startedAt)
    {
        // A numeric client is turned into its decimal text; the store takes the client number as a
        // string.
        return runOf(std::to_string(client), module, lesson, startedAt);
    }
    RunStart runOf(const std::string& client, int module, const std::string& lesson, const std::string& startedAt)
    {
        RunStart r;
        r.clientNumber = client;
        r.module = module;
        r.lessonFile = lesson;
        r.lessonTitle = "Title of " + lesson;
        r.startedAt = startedAt;
        return r;
    }

    long long addRun(int client, int module, const std::string& lesson, const std::string& startedAt,
                     const std::vector<ExercisePlan>& exercises)
    {
        return addRun(std::to_string(client), module, lesson, startedAt, exercises);
    }
    long long addRun(const std::string& client, int module, const std::string& lesson, const std::string& startedAt,
                     const std::vector<ExercisePlan>& exercises)
    {
        // A usable run id is positive. A failure is flagged but not fatal, so the exercises are
        // still attempted and their own failures show too.
        const long long run = store->beginRun(runOf(client, module, lesson, startedAt));
        EXPECT_GT(run, 0) << store->lastError();
        int number = 0;
        for (const ExercisePlan& plan : exercises) {
            ExerciseRecord e;
            e.number = ++number;
            e.cue = plan.cue;
            e.answer = plan.answer;
            e.shownAt = plan.shownAt;
            int attempt = 0;
            for (const auto& [response, correct] : plan.answers) {
                // Attempt k is timed at k seconds. For missedThenRight this gives 1000 ms for the
                // wrong try and 2000 ms for the right one, so msToFirstAnswer is 1000, msToCorrect
                // is 2000 and wrongAnswers is 1.
                e.answers.push_back({++attempt, response, correct, 1000LL * attempt});
                if (!e.msToFirstAnswer)
                    e.msToFirstAnswer = 1000LL * attempt;
                // A later correct answer overwrites msToCorrect, so the last right attempt sets
                // it.
                if (correct)
                    e.msToCorrect = 1000LL * attempt;
                else
                    ++e.wrongAnswers;
            }
            e.cueLevel = plan.cueLevel;
            e.firstTryCorrect = plan.firstTryCorrect;
            e.revealed = plan.revealed;
            e.skipped = plan.skipped;
            e.activeMs = plan.activeMs;
            EXPECT_TRUE(store->saveExercise(run, e)) << store->lastError();
        }
        // The run ends at its own start time, so its end never depends on the real clock.
        EXPECT_TRUE(store->endRun(run, startedAt));
        return run;
    }

    // A second connection to the file, as another program would look at it.
    long long count(const std::string& sql)
    {
        history::Database db;
        std::string error;
        // The open and the query both run outside the store, so the count only sees what the store
        // has written to the file.
        EXPECT_TRUE(db.open(path, false, error)) << error;
        return db.scalar(sql.c_str());
    }
};

inline ExercisePlan rightFirstTime(const std::string& word, long long activeMs = 0)
{
    // A single right answer with the cue as its own answer, marked right at the first try and with
    // no cue used.
    return {word, word, {{word, true}}, CueLevel::None, true, false, false, activeMs};
}

inline ExercisePlan missedThenRight(const std::string& word, CueLevel cue, long long activeMs = 0)
{
    // A wrong response made by prefixing "x", then the right one. The cue level is whatever the
    // caller says was needed.
    return {word, word, {{"x" + word, false}, {word, true}}, cue, false, false, false, activeMs};
}

} // namespace tutor::testing
