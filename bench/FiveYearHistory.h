/*
 * Builds a large, repeatable exercise history for the benchmarks. A HistoryStore opened once
 * leaves the file with its tables. A raw database handle then inserts one client, 2,000 runs of 50
 * exercises and their answers inside a single BEGIN/COMMIT. It uses three prepared statements that
 * are reset and rebound for each row. A fixed random seed makes every generated file the same, and
 * a second HistoryStore rebuilds its totals from the inserted rows at the end.
 */
#pragma once

// A client's exercise history at the size of five years of daily practice: 2,000 lessons of 50
// exercises (100,000 exercises) with their answers, written straight into the store's tables
// in one transaction (recording them one exercise at a time would take an hour of flushes).
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "history/HistoryStore.h"
#include "history/SqliteDb.h"

namespace tutor::bench {

inline constexpr int kFiveYearLessons = 2000;
inline constexpr int kExercisesPerLesson = 50;

// Fills a new history file at path for the client, with a weekly goal of 120 minutes.
inline void writeFiveYearHistory(const std::string& path, const std::string& client)
{
    {
        // Opening the store in its own scope closes it again before the raw handle below writes to
        // the same file. Any failure aborts, since a half-built history would make every timing
        // meaningless.
        HistoryStore store(path);
        if (!store.open())
            std::abort();
    }
    history::Database db;
    std::string error;
    if (!db.open(path, false, error))
        std::abort();
    // Seed 7 gives the same lessons, words and error counts on every run, so timings from
    // different runs compare.
    std::mt19937 random(7);
    // Every row goes into this one transaction, so the whole history costs one commit instead of
    // one flush per exercise.
    db.exec("BEGIN");
    history::Statement owner = db.prepare("INSERT INTO clients(number, weekly_goal_minutes, imported) VALUES(?1, 120, 1)");
    owner.bind(1, client);
    owner.run();
    history::Statement run = db.prepare(
        "INSERT INTO runs(client, module, lesson_file, lesson_title, started_at, ended_at, choices_shown)"
        " VALUES(?1, ?2, ?3, ?4, datetime('2021-03-01 09:00:00', ?5), datetime('2021-03-01 09:25:00', ?5), 4)");
    history::Statement exercise = db.prepare(
        "INSERT INTO exercises(run, number, cue, answer, response_mode, shown_at, ms_to_first_answer, ms_to_correct,"
        " written_hint_level, revealed, first_try_correct, wrong_answers, cue_level, active_ms)"
        " VALUES(?1, ?2, ?3, ?3, 1, datetime('2021-03-01 09:00:00', ?4), ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    history::Statement answer = db.prepare(
        "INSERT INTO answers(exercise, attempt, response, correct, ms_since_shown) VALUES(?1, ?2, ?3, ?4, ?5)");
    for (int l = 0; l < kFiveYearLessons; ++l) {
        // Lessons are numbered 0 to 39, so the history holds 40 distinct lessons. For example,
        // lesson 13 becomes module 13 % 4 + 1 = 2 with file "lesson13".
        const int lesson = static_cast<int>(random() % 40);
        // Spreads the 2,000 runs over 1,826 days with integer division. Run 1000 gets "+913 days"
        // and run 1999 gets 1999*1826/2000 = "+1825 days", so some days hold two runs.
        const std::string offset = "+" + std::to_string(l * 1826 / kFiveYearLessons) + " days";
        run.reset();
        run.bind(1, client).bind(2, lesson % 4 + 1).bind(3, "lesson" + std::to_string(lesson))
            .bind(4, "Lesson " + std::to_string(lesson)).bind(5, offset);
        run.run();
        // The new run's row id, read before any other insert, links each of its exercises to it.
        const long long runId = db.lastInsertId();
        for (int e = 1; e <= kExercisesPerLesson; ++e) {
            // 70% of exercises have no wrong answer (first draw 0 to 6 of 10). The rest have 1 to
            // 3, from a second draw made only in that case.
            const int wrong = static_cast<int>(random() % 10 < 7 ? 0 : random() % 3 + 1);
            // Exercises right first time get a cue level of 0 to 2, and the others 1 to 5.
            const int cue = wrong == 0 ? static_cast<int>(random() % 3) : static_cast<int>(random() % 5) + 1;
            // Three wrong answers count as revealed.
            const bool revealed = wrong == 3;
            exercise.reset();
            // Cue and answer share ?3. Words are lesson*25 plus 0 to 24, so each lesson has its
            // own 25 words. ms_to_correct is null when revealed, otherwise 2000*(wrong+1): wrong=2
            // gives 6000. Revealed exercises store cue level 5.
            exercise.bind(1, runId).bind(2, e).bind(3, "word" + std::to_string(lesson * 25 + random() % 25))
                .bind(4, offset).bind(5, 2000LL).bind(6, revealed ? std::optional<long long>() : 2000LL * (wrong + 1))
                .bind(7, cue == 2 ? 1 : 0).bind(8, revealed).bind(9, wrong == 0 && cue == 0).bind(10, wrong)
                .bind(11, revealed ? 5 : cue).bind(12, 25000LL);
            exercise.run();
            const long long exerciseId = db.lastInsertId();
            // Writes the wrong attempts, then one right attempt unless the exercise was revealed.
            // Wrong=2 writes attempts 1 and 2 wrong and 3 right; wrong=3 writes three wrong
            // attempts only.
            for (int a = 1; a <= wrong + (revealed ? 0 : 1); ++a) {
                answer.reset();
                // Wrong responses hold a comma and double quotes, so any CSV written from them
                // needs quoting. Each attempt comes 2,000 ms after the previous one.
                answer.bind(1, exerciseId).bind(2, a).bind(3, a <= wrong ? "=wrong, \"x\"" : "right")
                    .bind(4, a > wrong).bind(5, 2000LL * a);
                answer.run();
            }
        }
    }
    db.exec("COMMIT");
    // A fresh store, made after the commit, recomputes its totals from the raw rows. Failure
    // aborts like the opens above.
    HistoryStore store(path);
    if (!store.rebuildTotals())
        std::abort();
}

} // namespace tutor::bench
