/*
 * Tests the judging helpers. judgeResponse compares a response with the exercise's answer and
 * accepted extra texts according to the response mode. nextStep turns an attempt state and a
 * verdict into the action to take and what to record. exerciseTypeForModule maps a module number
 * to an exercise type whose kind and recording rules are checked. Each test walks a table of rows,
 * streaming the row's label or values into any failure.
 */
#include <gtest/gtest.h>

#include "engine/Judging.h"

namespace tutor {
namespace {

TEST(JudgeResponse, by_response_mode_and_accepted_answers)
{
    ExerciseTexts exercise;
    exercise.answer = "Ice cream";
    // The padding on " sorbet " is trimmed too, since typed "Sorbet" matches it.
    exercise.extraTexts[2] = " sorbet ";
    exercise.extraTexts[15] = "gelato";
    struct Row {
        ResponseMode mode;
        const char* response;
        bool correct;
    };
    using M = ResponseMode;
    const Row rows[] = {
        {M::Choices, "Ice cream", true},
        {M::Choices, "ice cream", false},   // a choice is the answer as shown, letter for letter
        {M::Choices, " Ice cream", false},
        {M::Choices, "sorbet", false},      // other accepted answers are for typing
        {M::Typed, "  ICE CREAM ", true},   // case and outer blanks ignored
        {M::Typed, "icecream", false},
        {M::Typed, "Sorbet", true},
        {M::Typed, "gelato", true},         // the last slot counts too
        {M::Typed, "", false},
        {M::Typed, "   ", false},           // blank never matches an empty accepted answer
    };
    for (const auto& r : rows)
        EXPECT_EQ(judgeResponse(exercise, r.mode, r.response), r.correct)
            << static_cast<int>(r.mode) << " '" << r.response << "'";
}

TEST(NextStep, from_attempt_state_and_verdict)
{
    using M = ResponseMode;
    using A = AfterAnswer;
    struct Row {
        const char* what;
        // The state's fields go mode, lesson mode, attempt, whether hints used up the tries, then
        // whether written hints are on, as the rows that differ only in those fields show.
        AttemptState state;
        bool correct;
        A action;
        int tallySlot;
        bool rightAfterMiss, nextWrittenHint, wrongFeedback, missedWord;
        int pauseMs;
    };
    // A right answer is tallied in the slot of its attempt, capped at 4: attempt 6 goes to slot 4,
    // and a choice answer in a typed lesson also goes to 4. Wrong answers use slot 0.
    const Row rows[] = {
        {"right first time", {M::Choices, M::Choices, 1, false, false}, true, A::Praise, 1, false, false, true, false, 0},
        {"right at the second choice", {M::Choices, M::Choices, 2, false, false}, true, A::Praise, 2, true, false, true, false, 0},
        {"typed right at the sixth try counts as fourth", {M::Typed, M::Typed, 6, false, true}, true, A::Praise, 4, true, false, true, false, 0},
        {"choices helping a typed lesson count as late", {M::Choices, M::Typed, 1, false, false}, true, A::Praise, 4, true, false, true, false, 0},
        {"first wrong choice tries again", {M::Choices, M::Choices, 1, false, false}, false, A::TryAgain, 0, false, false, true, false, 0},
        {"second wrong choice reveals", {M::Choices, M::Choices, 2, false, false}, false, A::Reveal, 0, false, false, true, true, 500},
        {"wrong typed with hints gets the next hint", {M::Typed, M::Typed, 3, false, true}, false, A::TryAgain, 0, false, true, true, false, 0},
        {"wrong typed without hints", {M::Typed, M::Typed, 1, false, false}, false, A::TryAgain, 0, false, false, true, false, 0},
        {"fourth wrong typed reveals", {M::Typed, M::Typed, 4, false, true}, false, A::Reveal, 0, false, false, true, true, 250},
        {"hints used up the tries", {M::Typed, M::Typed, 4, true, true}, false, A::Reveal, 0, false, false, false, false, 250},
    };
    for (const auto& r : rows) {
        const NextStep step = nextStep(r.state, r.correct);
        EXPECT_EQ(step.action, r.action) << r.what;
        EXPECT_EQ(step.tallySlot, r.tallySlot) << r.what;
        EXPECT_EQ(step.rightAfterMiss, r.rightAfterMiss) << r.what;
        EXPECT_EQ(step.nextWrittenHint, r.nextWrittenHint) << r.what;
        // The reveal fields are checked only on Reveal rows, so their values in the other rows are
        // not tested.
        if (r.action == A::Reveal) {
            EXPECT_EQ(step.wrongFeedback, r.wrongFeedback) << r.what;
            EXPECT_EQ(step.missedWord, r.missedWord) << r.what;
            EXPECT_EQ(step.pauseMs, r.pauseMs) << r.what;
        }
    }
}

TEST(ExerciseKinds, each_module_maps_to_its_kind)
{
    struct Row {
        int module;
        ExerciseKind kind;
    };
    // Modules 0 and 7 stand as examples that fall back to Plain.
    const Row rows[] = {
        {1, ExerciseKind::Matching},         {2, ExerciseKind::Matching},
        {3, ExerciseKind::StoryReading},     {4, ExerciseKind::FunctionalReading},
        {11, ExerciseKind::WordRelations},   {15, ExerciseKind::WhQuestions},
        {0, ExerciseKind::Plain},            {7, ExerciseKind::Plain},
    };
    for (const auto& r : rows)
        EXPECT_EQ(exerciseTypeForModule(r.module)->kind(), r.kind) << r.module;
}

TEST(ExerciseKinds, what_each_kind_records_as_missed)
{
    using M = ResponseMode;
    struct Row {
        int module;
        bool missedChoice, missedTyped, rightAfterMiss;
    };
    // Modules 1 and 2 record a missed word in both modes, 11 only when typed, and 3, 4 and 15
    // never.
    const Row rows[] = {
        {1, true, true, true}, {2, true, true, true}, {11, false, true, true},
        {3, false, false, false}, {4, false, false, false}, {15, false, false, false},
    };
    for (const auto& r : rows) {
        const auto type = exerciseTypeForModule(r.module);
        EXPECT_EQ(type->recordsMissedWord(M::Choices), r.missedChoice) << r.module;
        EXPECT_EQ(type->recordsMissedWord(M::Typed), r.missedTyped) << r.module;
        EXPECT_EQ(type->recordsRightAfterMiss(), r.rightAfterMiss) << r.module;
    }
}

} // namespace
} // namespace tutor
