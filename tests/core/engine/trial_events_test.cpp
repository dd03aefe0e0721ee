/*
 * Tests the trial events a LessonSession reports and the tallies folded from them. RecordingSink
 * keeps every event in order. ev, answered and writtenHint build events by hand for a table test
 * of TrialTallies::of. The session tests play typed and choice lessons through SessionHarness and
 * check each event's kind, order and fields. They also check that the session's own tallies equal
 * those folded from its events. The last tests check typed-answer diagnosis: ListDiagnoser counts
 * its calls and supplies a two-word list, and the test checks the ErrorKind named for each
 * response and the summary line built from them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/SessionHarness.h"
#include "diagnosis/Pronunciation.h"
#include "engine/TrialTallies.h"

namespace tutor {
namespace {

using testing::SessionHarness;
using K = TrialEventKind;

// Keeps a copy of each reported event, so tests can index them in the order they came.
struct RecordingSink : TrialEventSink {
    std::vector<TrialEvent> events;
    void record(const TrialEvent& e) override { events.push_back(e); }
};

// The defaults, attempt 0 and not counted, fit events that are not answers, such as Shown or
// SpokenCue.
TrialEvent ev(K kind, int attempt = 0, bool counts = false)
{
    TrialEvent e;
    e.kind = kind;
    e.attempt = attempt;
    e.countsAsAttempt = counts;
    return e;
}

// An answer always counts as an attempt. The shown mode differs from the lesson's mode only when
// choices are offered to help a typed lesson.
TrialEvent answered(int attempt, bool correct, ResponseMode shown = ResponseMode::Choices,
                    ResponseMode lesson = ResponseMode::Choices)
{
    TrialEvent e = ev(K::Answered, attempt, true);
    e.correct = correct;
    e.responseMode = shown;
    e.lessonResponseMode = lesson;
    return e;
}

TrialEvent writtenHint(int attempt, bool newLevel, bool counts)
{
    TrialEvent e = ev(K::WrittenHint, attempt, counts);
    e.newHintLevel = newLevel;
    return e;
}

// tries has five slots indexed by the attempt that was right: attempt 1 goes to slot 1, attempt 2
// to slot 2, and attempt 5 or later to slot 4.
void expectTallies(const LessonTallies& t, int answered, int skipped, std::array<int, 5> tries, int cue, int said,
                   int hints, const char* what)
{
    EXPECT_EQ(t.ExercisesAnswered, answered) << what;
    EXPECT_EQ(t.ExercisesSkipped, skipped) << what;
    EXPECT_EQ(t.CorrectAfterTries, tries) << what;
    EXPECT_EQ(t.ExercisesWithSpokenCue, cue) << what;
    EXPECT_EQ(t.ExercisesWithSpokenAnswer, said) << what;
    EXPECT_EQ(t.WrittenHintsGiven, hints) << what;
}

TEST(TrialTallies, folded_from_event_sequences)
{
    using M = ResponseMode;
    struct Row {
        const char* what;
        std::vector<TrialEvent> events;
        int answered, skipped;
        std::array<int, 5> tries;
        int cue, said, hints;
    };
    // A Shown event starts a new exercise. A cue heard twice in one exercise counts once, and one
    // heard again after the next Shown counts again. Only a hint that reaches a new level adds to
    // the hint count. A skip adds to both answered and skipped, and Revealed adds nothing.
    const Row rows[] = {
        {"right at once", {ev(K::Shown), answered(1, true)}, 1, 0, {0, 1, 0, 0, 0}, 0, 0, 0},
        {"wrong then right: one exercise, second-try slot",
         {ev(K::Shown), answered(1, false), answered(2, true)}, 1, 0, {0, 0, 1, 0, 0}, 0, 0, 0},
        {"late tries share the last slot",
         {ev(K::Shown), answered(5, true, M::Typed, M::Typed)}, 0, 0, {0, 0, 0, 0, 1}, 0, 0, 0},
        {"choices helping a typed lesson: not answered, right counts late",
         {ev(K::Shown), answered(1, true, M::Choices, M::Typed)}, 0, 0, {0, 0, 0, 0, 1}, 0, 0, 0},
        {"asking for a hint first is the exercise's first attempt",
         {ev(K::Shown), writtenHint(1, true, true), answered(2, true, M::Typed, M::Typed)}, 1, 0, {0, 0, 1, 0, 0}, 0, 0, 1},
        {"a hint at the top level is no new hint",
         {ev(K::Shown), writtenHint(0, true, false), writtenHint(0, false, false)}, 0, 0, {}, 0, 0, 1},
        {"cue and answer heard twice count once per exercise",
         {ev(K::Shown), ev(K::SpokenCue), ev(K::SpokenCue), ev(K::SayAnswer), ev(K::Shown), ev(K::SpokenCue)},
         0, 0, {}, 2, 1, 0},
        {"skipped counts as answered", {ev(K::Shown), ev(K::Skipped), ev(K::Shown)}, 1, 1, {}, 0, 0, 0},
        {"revealed changes no tally", {ev(K::Shown), answered(1, false), answered(2, false), ev(K::Revealed)},
         1, 0, {}, 0, 0, 0},
    };
    for (const auto& r : rows)
        expectTallies(TrialTallies::of(r.events), r.answered, r.skipped, r.tries, r.cue, r.said, r.hints, r.what);
}

// A typed lesson played with a wrong answer, a hint, a right answer and a skip: every step is
// reported, self-describing, timed from the exercise's showing, and the tallies the report
// reads are exactly those the events give.
TEST(TrialEvents, session_reports_each_exercise_as_it_happens)
{
    SessionHarness h(2, "cat,cat,dog,cow,pig,,,,,,,\nzebra,zebra,,,,,,,,,,\n", false);
    RecordingSink sink;
    h.trialSink = &sink;
    // The clock starts at 10000, not zero, so a time since showing of 0 proves the time is
    // measured from the showing.
    h.clock.ms = 10000;
    LessonSession& s = h.start();

    h.clock.ms += 1000;
    h.type("dgo");
    // The wrong answer brings hint level 1 unasked, and that hint is no attempt. The click brings
    // level 2 as attempt 2, so "cat" is right at attempt 3.
    h.key(EngineKey::Enter); // wrong: the next written hint comes with it
    s.onHintClicked();       // asked: a hint and an attempt
    h.type("cat");
    h.key(EngineKey::Enter); // right at the third attempt
    ASSERT_EQ(s.snapshot().exercise, 2);
    // Going back to exercise 1 reports exercise 2 as skipped with attempt 0, then shows exercise 1
    // again.
    s.onQuestionSelected(1); // leaves exercise 2 unanswered

    const std::vector<K> kinds = {K::Shown, K::Answered, K::WrittenHint, K::WrittenHint, K::Answered, K::Shown,
                                  K::Skipped, K::Shown};
    ASSERT_EQ(sink.events.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(sink.events[i].kind, kinds[i]) << i;

    const TrialEvent& shown = sink.events[0];
    EXPECT_EQ(shown.lessonFile, "lesson");
    EXPECT_EQ(shown.lessonTitle, "Test lesson");
    EXPECT_EQ(shown.module, 2);
    EXPECT_EQ(shown.exercise, 1);
    EXPECT_EQ(shown.cue, "cat");
    EXPECT_EQ(shown.answer, "cat");
    EXPECT_EQ(shown.responseMode, ResponseMode::Typed);
    EXPECT_EQ(shown.lessonResponseMode, ResponseMode::Typed);
    EXPECT_EQ(shown.msSinceShown, 0);

    const TrialEvent& wrong = sink.events[1];
    EXPECT_EQ(wrong.response, "dgo");
    EXPECT_FALSE(wrong.correct);
    EXPECT_EQ(wrong.attempt, 1);
    EXPECT_EQ(wrong.msSinceShown, 1600); // the second waited, then the key

    EXPECT_EQ(sink.events[2].hintLevel, 1);
    EXPECT_FALSE(sink.events[2].askedByPatient);
    EXPECT_FALSE(sink.events[2].countsAsAttempt);
    EXPECT_EQ(sink.events[3].hintLevel, 2);
    EXPECT_TRUE(sink.events[3].askedByPatient);
    EXPECT_TRUE(sink.events[3].countsAsAttempt);
    EXPECT_EQ(sink.events[3].attempt, 2);

    const TrialEvent& right = sink.events[4];
    EXPECT_TRUE(right.correct);
    EXPECT_EQ(right.response, "cat");
    EXPECT_EQ(right.attempt, 3);
    EXPECT_GE(right.msSinceShown, wrong.msSinceShown);

    EXPECT_EQ(sink.events[5].exercise, 2);
    EXPECT_EQ(sink.events[5].cue, "zebra");
    EXPECT_EQ(sink.events[6].exercise, 2);
    EXPECT_EQ(sink.events[6].attempt, 0);
    EXPECT_EQ(sink.events[7].exercise, 1);

    const LessonTallies fromEvents = TrialTallies::of(sink.events);
    // Two exercises count as answered, one of them skipped. The right answer fills slot 3, and
    // both written hints count.
    expectTallies(s.snapshot().tallies, 2, 1, {0, 0, 0, 1, 0}, 0, 0, 2, "session");
    expectTallies(fromEvents, 2, 1, {0, 0, 0, 1, 0}, 0, 0, 2, "events");
}

// Choices: a wrong choice, the answer revealed, Say Answer and the spoken cue are reported.
TEST(TrialEvents, reveal_and_spoken_requests_are_reported)
{
    SessionHarness h(1, "cat,cat,dog,cow,pig,,,,,,cat.wav,catword.wav\nzebra,zebra,lion,,,,,,,,,\n", true);
    h.app.gPlus = true;
    // Writes the two sound files the first line names.
    h.write("cat.wav", "x");
    h.write("catword.wav", "x");
    RecordingSink sink;
    h.start();
    // The first Shown event is not recorded, so the list starts at the spoken cue.
    h.session->setTrialEventSink(&sink); // attached after the first showing: later events only
    LessonSession& s = *h.session;
    s.onSpeakCueClicked();
    s.onSpeakAnswerClicked();
    h.choose(h.wrongChoice());
    // Takes a caption that is neither the answer nor the wrong choice just made, so the second
    // choice is also wrong. That second wrong choice reveals the answer.
    std::string other;
    for (int i = 0; i < h.view.choiceCount; ++i)
        if (h.view.captions[static_cast<std::size_t>(i)] != s.snapshot().texts.answer &&
            h.view.captions[static_cast<std::size_t>(i)] != sink.events.back().response)
            other = h.view.captions[static_cast<std::size_t>(i)];
    h.choose(other);
    ASSERT_TRUE(s.snapshot().revealed);

    const std::vector<K> kinds = {K::SpokenCue, K::SayAnswer, K::Answered, K::Answered, K::Revealed};
    ASSERT_EQ(sink.events.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(sink.events[i].kind, kinds[i]) << i;
    // The second wrong choice is attempt 2. The Revealed event carries the exercise's answer and
    // the choices mode.
    EXPECT_EQ(sink.events[3].attempt, 2);
    EXPECT_EQ(sink.events[4].answer, "cat");
    EXPECT_EQ(sink.events[4].responseMode, ResponseMode::Choices);
    EXPECT_EQ(s.snapshot().tallies.ExercisesWithSpokenCue, 1);
    EXPECT_EQ(s.snapshot().tallies.ExercisesWithSpokenAnswer, 1);
}

} // namespace
} // namespace tutor

namespace tutor {
namespace {

// Names kinds from a fixed list of words, and counts how often it was asked.
struct ListDiagnoser : TypedAnswerDiagnoser {
    // Counts calls, so the test can show that a right answer never reaches the diagnoser.
    int asked = 0;
    Diagnosis diagnose(std::string_view answer, std::string_view response, std::span<const std::string> earlier) override
    {
        ++asked;
        // A word list holding only "cable" and "chat", which makes "cable" a real word.
        struct Words : WordList {
            bool contains(std::string_view w) const override { return w == "cable" || w == "chat"; }
        } words;
        return diagnoseTypedAnswer(answer, response, earlier, nullptr, &words);
    }
};

// A typed lesson: each wrong answer is named as it is judged, with the earlier exercises'
// answers and responses to tell a perseveration; the report's list follows the lesson.
TEST(TrialEvents, wrong_typed_answers_carry_their_kind_of_error_into_the_tallies)
{
    SessionHarness h(2, "table,table,,,,,,,,,,\nchair,chair,,,,,,,,,,\nlamp,lamp,,,,,,,,,,\n", false);
    RecordingSink sink;
    ListDiagnoser diagnoser;
    h.trialSink = &sink;
    LessonSession& s = h.start();
    s.setTypedAnswerDiagnoser(&diagnoser);
    const auto answer = [&](const char* typed) {
        h.type(typed);
        h.key(EngineKey::Enter);
    };
    answer("tabel");
    answer("table");
    ASSERT_EQ(s.snapshot().exercise, 2);
    answer("table"); // the first exercise's answer, again
    answer("cable"); // a word of the language
    answer("chiar");
    answer("chair");
    ASSERT_EQ(s.snapshot().exercise, 3);
    answer("lmap");
    answer("lmap"); // its own try again: the letters name it, not the repeat
    answer("chiar"); // a wrong response of an earlier exercise, again

    // Every Answered event must carry a diagnosis; right answers carry Correct.
    std::vector<std::pair<std::string, ErrorKind>> named;
    for (const TrialEvent& e : sink.events)
        if (e.kind == TrialEventKind::Answered) {
            ASSERT_TRUE(e.diagnosis.has_value()) << e.response;
            named.emplace_back(e.response, e.diagnosis->kind);
        }
    const std::vector<std::pair<std::string, ErrorKind>> expected{
        {"tabel", ErrorKind::Transposition}, {"table", ErrorKind::Correct},       {"table", ErrorKind::Perseveration},
        {"cable", ErrorKind::RealWord},      {"chiar", ErrorKind::Transposition}, {"chair", ErrorKind::Correct},
        {"lmap", ErrorKind::Transposition},  {"lmap", ErrorKind::Transposition},  {"chiar", ErrorKind::Perseveration},
    };
    EXPECT_EQ(named, expected);
    // Nine answers, two of them right, give seven calls.
    EXPECT_EQ(diagnoser.asked, 7) << "a right answer needs no word list";

    const std::vector<TypedError>& errors = s.snapshot().tallies.typedErrors;
    ASSERT_EQ(errors.size(), 7u);
    EXPECT_EQ(errors[0].answer, "table");
    EXPECT_EQ(errors[0].response, "tabel");
    EXPECT_DOUBLE_EQ(errors[0].similarity, 0.8);
    EXPECT_EQ(errors[6].answer, "lamp");
    // The last error is "chiar" typed in the "lamp" exercise, so it is recorded against "lamp" as
    // a perseveration.
    EXPECT_EQ(errors[6].kind, ErrorKind::Perseveration);
    // The counts come from the seven errors: "table" and the second "chiar" are earlier words,
    // "cable" is a real word, and "tabel", the first "chiar" and both "lmap" are letter swaps.
    EXPECT_EQ(typedErrorSummary(errors), "Errors: 2 earlier words again, 1 real word, 4 letter swaps");
}

TEST(TrialEvents, chosen_answers_are_not_named_and_a_new_lesson_forgets_the_last_ones_words)
{
    SessionHarness choices(1, "Cat,Cat,cat,dog,cow,,,,,,,\nzebra,zebra,lion,,,,,,,,,\n", true);
    RecordingSink sink;
    choices.trialSink = &sink;
    LessonSession& c = choices.start();
    // A wrong choice in a choices lesson carries no diagnosis and adds no typed error.
    choices.choose("dog");
    for (const TrialEvent& e : sink.events)
        EXPECT_FALSE(e.diagnosis.has_value());
    EXPECT_TRUE(c.snapshot().tallies.typedErrors.empty());

    // Without a diagnoser the letters still name the error.
    SessionHarness typed(2, "dog,dog,,,,,,,,,,\ncat,cat,,,,,,,,,,\n", false);
    LessonSession& s = typed.start();
    typed.type("dgo");
    typed.key(EngineKey::Enter);
    typed.type("dog");
    typed.key(EngineKey::Enter);
    // "dog" typed in the "cat" exercise is the first exercise's answer again.
    typed.type("dog");
    typed.key(EngineKey::Enter);
    ASSERT_EQ(s.snapshot().tallies.typedErrors.size(), 2u);
    EXPECT_EQ(s.snapshot().tallies.typedErrors[0].kind, ErrorKind::Transposition);
    EXPECT_EQ(s.snapshot().tallies.typedErrors[1].kind, ErrorKind::Perseveration);
    // Starting again clears the tallies and the words met so far. "cat" typed in the "dog"
    // exercise is therefore named a neologism, not a perseveration.
    s.StartLesson(); // the lesson again, from its start
    typed.type("cat");
    typed.key(EngineKey::Enter);
    ASSERT_EQ(s.snapshot().tallies.typedErrors.size(), 1u) << "the tallies start again";
    EXPECT_EQ(s.snapshot().tallies.typedErrors[0].kind, ErrorKind::Neologism)
        << "cat, the second exercise's answer, is no earlier word of the lesson played again";
}

} // namespace
} // namespace tutor
