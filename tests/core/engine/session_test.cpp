/*
 * Scenario tests of LessonSession, driven through SessionHarness. The harness takes a module
 * number, the lesson text and a choice-or-typed flag, and holds fakes for the view, feedback,
 * sound, settings, message boxes, clock and random source. Each test builds a harness and may
 * change its options, app state, lesson rules or files before start(). It then feeds clicks, keys,
 * typed text and timer events, and checks the session's snapshot() against what the fakes
 * recorded. The groups cover judging and tries, hints, flow between exercises, loading,
 * presentation, keys, lesson rules and broken lessons. A lesson line is a row of comma-separated
 * fields in the order listed above kWords.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/SessionHarness.h"

namespace tutor {
namespace {

using testing::SessionHarness;

// Fields: cue, answer, wrong 1..3, extra 1..3, clue, search text, cue sound, answer sound.
const char* const kWords =
    "cat,cat,dog,cow,pig,,,,,,,\n"
    "apple,apple,grape,lemon,melon,,,,,,,\n"
    "house,house,mouse,horse,hose,,,,,,,\n";

// Each row starts a fresh two-exercise lesson. Field 6 of the first line holds "kitty", and the
// "kitty" row shows that this field is accepted as a right answer too. Reaching exercise 2 is the
// sign of a right answer; a wrong one stays on exercise 1 with attempt 1.
TEST(Judging, typed_answers_are_trimmed_and_case_blind)
{
    struct Row {
        const char* typed;
        bool correct;
    };
    const Row rows[] = {{"  Cat ", true}, {"CAT", true}, {"ca", false}, {"", false}, {"   ", false}, {"kitty", true}};
    for (const auto& r : rows) {
        SessionHarness h(2, "cat,cat,dog,cow,pig,kitty,,,,,,\nzebra,zebra,,,,,,,,,,\n", false);
        LessonSession& s = h.start();
        h.type(r.typed);
        h.key(EngineKey::Enter);
        EXPECT_EQ(s.snapshot().exercise == 2, r.correct) << '"' << r.typed << '"';
        // ExercisesAnswered rises on the first judgement, whether the answer was right or wrong.
        EXPECT_EQ(s.snapshot().tallies.ExercisesAnswered, 1) << r.typed;
        if (!r.correct) {
            EXPECT_EQ(s.snapshot().attempt, 1) << "an empty answer uses up a try too";
        }
    }
}

// The answer is "Cat" and the first wrong choice is "cat", so the two labels differ only in case.
// Choosing "cat" must be judged wrong, with a TRYAGAIN feedback held for 1500 ms.
TEST(Judging, multiple_choice_must_match_exactly_and_second_miss_reveals)
{
    SessionHarness h(1, "Cat,Cat,cat,dog,cow,,,,,,,\nzebra,zebra,lion,,,,,,,,,\n", true);
    LessonSession& s = h.start();
    ASSERT_EQ(h.view.choiceCount, 4);
    h.choose("cat"); // same letters, other case: wrong
    EXPECT_EQ(s.snapshot().exercise, 1);
    EXPECT_EQ(s.snapshot().phase, AttemptPhase::JustJudged);
    EXPECT_EQ(h.feedback.shown.back().kind, "TRYAGAIN");
    EXPECT_EQ(h.feedback.shown.back().ms, 1500);

    // In choice mode the second wrong answer reveals the answer. Its label turns blue, the label
    // after it (wrapping from the fourth back to the first) gets a gray background, Next appears
    // and the answer is added to WordsMissed.
    h.choose("dog");
    EXPECT_TRUE(s.snapshot().revealed);
    EXPECT_EQ(s.snapshot().phase, AttemptPhase::AnswerShown);
    EXPECT_EQ(h.view.message, "Incorrect.  Correct answer displayed below.  Press <enter> or click [Next] to continue");
    const int shown = h.view.labelOf("Cat");
    EXPECT_EQ(h.view.texts[static_cast<std::size_t>(shown)], kBlue);
    EXPECT_EQ(h.view.backgrounds[static_cast<std::size_t>((shown + 1) % 4)], kGray);
    EXPECT_TRUE(h.view.nextVisible);
    EXPECT_EQ(h.words.WordsMissed, "Cat");
    EXPECT_NE(h.feedback.shown.back().text.find("  Correct answer displayed below."), std::string::npos);

    // In state 1 any key goes on.
    h.key(EngineKey::Other);
    EXPECT_EQ(s.snapshot().exercise, 2);
    EXPECT_EQ(s.snapshot().phase, AttemptPhase::Waiting);
}

TEST(Judging, first_click_selects_second_submits_and_double_click_submits)
{
    SessionHarness h(1, kWords, true);
    LessonSession& s = h.start();
    const int right = h.view.labelOf("cat");
    // A single click only highlights the label in yellow; a second click on the same label submits
    // it.
    s.onChoiceClick(right);
    EXPECT_EQ(h.view.backgrounds[static_cast<std::size_t>(right)], kYellow);
    EXPECT_EQ(s.snapshot().exercise, 1);
    s.onChoiceClick(right);
    EXPECT_EQ(s.snapshot().exercise, 2);
    EXPECT_EQ(h.feedback.shown.back().kind, "RIGHT");
    // Slot 1 of CorrectAfterTries counts answers that were right on the first try.
    EXPECT_EQ(s.snapshot().tallies.CorrectAfterTries[1], 1);

    // A double click submits without the selecting click.
    s.onChoiceDoubleClick(h.view.labelOf("apple"));
    EXPECT_EQ(s.snapshot().exercise, 3);

    // Keys: Tab/Space move the highlight with wrap-around, Enter submits.
    for (int i = 0; i < 8 && s.snapshot().choices[static_cast<std::size_t>(s.snapshot().selected)] != "house"; ++i)
        h.key(EngineKey::Space);
    EXPECT_EQ(s.snapshot().choices[static_cast<std::size_t>(s.snapshot().selected)], "house");
    // Judging the last exercise right ends the lesson: the view closes, the closing text is shown
    // and all three exercises were counted.
    h.key(EngineKey::Enter);
    EXPECT_TRUE(h.view.closed);
    EXPECT_EQ(h.feedback.shown.back().text, "Congratulations!  You have finished this lesson");
    EXPECT_EQ(s.snapshot().tallies.ExercisesAnswered, 3);
}

TEST(Judging, enter_after_a_wrong_choice_highlights_the_first_choice_before_judging_again)
{
    SessionHarness h(1, kWords, true);
    LessonSession& s = h.start();
    const std::string wrong = h.wrongChoice();
    h.choose(wrong);
    ASSERT_EQ(s.snapshot().attempt, 1);
    // The judged label lost its highlight: nothing on screen is chosen, so Enter chooses
    // the first label for the patient to see instead of judging an invisible one.
    h.key(EngineKey::Enter);
    EXPECT_EQ(s.snapshot().attempt, 1);
    EXPECT_EQ(h.view.backgrounds[0], kYellow);
    EXPECT_EQ(s.snapshot().selected, 0);
    h.key(EngineKey::Enter);
    // The first label may be the right choice or a wrong one, so either a second try or the next
    // exercise shows that this Enter was judged.
    EXPECT_EQ(s.snapshot().attempt == 2 || s.snapshot().exercise == 2, true) << "the second Enter judges it";
}

TEST(Keys, enter_or_space_with_nothing_highlighted_highlights_the_first_choice)
{
    struct Row {
        const char* what;
        EngineKey key;
    };
    const Row rows[] = {{"enter", EngineKey::Enter}, {"space", EngineKey::Space}, {"down", EngineKey::Down}};
    // For each key (Down as well as Enter and Space), no label starts highlighted, and the key
    // only highlights label 0 without judging or moving on.
    for (const auto& r : rows) {
        SessionHarness h(1, kWords, true);
        LessonSession& s = h.start();
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(h.view.backgrounds[static_cast<std::size_t>(i)], kWhite) << r.what;
        h.key(r.key);
        EXPECT_EQ(s.snapshot().attempt, 0) << r.what;
        EXPECT_EQ(s.snapshot().exercise, 1) << r.what;
        EXPECT_EQ(s.snapshot().selected, 0) << r.what;
        EXPECT_EQ(h.view.backgrounds[0], kYellow) << r.what;
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(h.view.backgrounds[static_cast<std::size_t>(i)], kWhite) << r.what;
    }
    // Once a choice shows its highlight, Space moves it on and Enter judges it.
    SessionHarness h(1, kWords, true);
    LessonSession& s = h.start();
    // The first Space only highlights label 0; the second moves the highlight to label 1.
    h.key(EngineKey::Space);
    h.key(EngineKey::Space);
    EXPECT_EQ(s.snapshot().selected, 1);
    EXPECT_EQ(h.view.backgrounds[1], kYellow);
    h.key(EngineKey::Enter);
    EXPECT_TRUE(s.snapshot().attempt == 1 || s.snapshot().exercise == 2);
}

// The rows trace how misses turn into word lists and tries slots. Typed answers reveal after the
// fourth wrong try and choices after the second. A right answer after n misses raises slot n + 1,
// so module 2 with two misses raises slot 3 and lists "cat" as right after a miss. A revealed
// answer raises no slot.
TEST(Judging, tries_tallies_and_word_lists_by_module)
{
    struct Row {
        int module;
        bool mc;
        int misses;          // wrong answers before the right one (or before the reveal)
        bool revealed;
        const char* missed;  // WordsMissed
        const char* after;   // WordsRightAfterMiss
        int slot;            // CorrectAfterTries slot raised (0: none)
    };
    const Row rows[] = {
        {2, false, 0, false, "", "", 1},
        {2, false, 2, false, "", "cat", 3},
        {2, false, 4, true, "cat", "", 0},
        {11, false, 4, true, "cat", "", 0},
        {11, true, 2, true, "", "", 0},   // module 11 reaches WordsMissed only in fill-in
        {4, true, 1, false, "", "", 2},   // module 4: no word lists
        {1, true, 1, false, "", "cat", 2},
    };
    for (const auto& r : rows) {
        // The second lesson line keeps the session running after the first exercise, so its
        // tallies and word lists can still be read from the live session.
        SessionHarness h(r.module, "cat,cat,dog,cow,pig,,,,,,,\nzebra,zebra,lion,,,,,,,,,\n", r.mc, r.module == 4);
        LessonSession& s = h.start();
        for (int i = 0; i < r.misses; ++i) {
            if (r.mc) {
                h.choose(h.wrongChoice());
            } else {
                h.type("xyz");
                h.key(EngineKey::Enter);
            }
        }
        if (!r.revealed) {
            if (r.mc) {
                h.choose("cat");
            } else {
                h.type("cat");
                h.key(EngineKey::Enter);
            }
        }
        EXPECT_EQ(s.snapshot().revealed, r.revealed) << r.module << "/" << r.misses;
        EXPECT_EQ(h.words.WordsMissed, r.missed) << r.module << "/" << r.misses;
        EXPECT_EQ(h.words.WordsRightAfterMiss, r.after) << r.module << "/" << r.misses;
        for (int slot = 1; slot <= 4; ++slot)
            EXPECT_EQ(s.snapshot().tallies.CorrectAfterTries[static_cast<std::size_t>(slot)], slot == r.slot ? 1 : 0)
                << r.module << "/" << r.misses << " slot " << slot;
    }
}

TEST(Judging, praise_is_always_one_of_the_four_phrases)
{
    const std::set<std::string> praise = {"Yeah", "Good job", "Excellent", "That's right"};
    // The string(40, 'x').replace(0, 40, "") part is empty, so the lesson is just the thirty
    // identical "word" lines the lambda builds.
    SessionHarness h(2, std::string(40, 'x').replace(0, 40, "") + [] {
        std::string t;
        for (int i = 0; i < 30; ++i)
            t += "word,word,,,,,,,,,,\n";
        return t;
    }(), false);
    LessonSession& s = h.start();
    // Thirty first-try right answers give thirty RIGHT feedbacks, enough draws to check that each
    // text is one of the four phrases.
    for (int i = 0; i < 30; ++i) {
        h.type("word");
        h.key(EngineKey::Enter);
    }
    EXPECT_TRUE(s.snapshot().ended);
    int rights = 0;
    for (const auto& f : h.feedback.shown)
        if (f.kind == "RIGHT") {
            ++rights;
            EXPECT_TRUE(praise.count(f.text)) << f.text;
        }
    EXPECT_EQ(rights, 30);
}

// The default hint steps for typed answers: the first wrong answer shows the guess's matched
// letters ("ct" against "cat" gives "c-t"). The second shows the answer among three foils, the
// third marks the answer in that list, and the fourth reveals it in the fill-in box on yellow.
// WrittenHintsGiven counts the three written hints.
TEST(Hints, default_steps_follow_the_first_three_wrong_answers)
{
    SessionHarness h(2, kWords, false);
    LessonSession& s = h.start();
    EXPECT_TRUE(h.view.hintVisible);
    EXPECT_FALSE(h.view.missingVisible) << "the pre-hint is 'No Hint' by default";
    h.type("ct");
    h.key(EngineKey::Enter);
    EXPECT_TRUE(h.view.missingVisible);
    EXPECT_EQ(h.view.missingLetters, "c-t");
    h.type("dg");
    h.key(EngineKey::Enter);
    EXPECT_TRUE(h.view.listVisible);
    EXPECT_EQ(h.view.message, "Type the correct answer from the list above");
    EXPECT_EQ(h.view.listHint.size(), 4u);
    h.type("zz");
    h.key(EngineKey::Enter);
    EXPECT_EQ(h.view.message, "Type the correct answer, marked in the list above");
    int marked = 0;
    for (const auto& e : h.view.listHint)
        if (e.marked) {
            ++marked;
            EXPECT_EQ(e.text, "cat");
        }
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(s.snapshot().tallies.WrittenHintsGiven, 3);
    h.type("qq");
    h.key(EngineKey::Enter);
    EXPECT_TRUE(s.snapshot().revealed);
    EXPECT_EQ(h.view.fillin, "cat");
    EXPECT_EQ(h.view.fillinBackground, kYellow);
}

// Pressing Hint before any answer already costs a try and counts the exercise as answered. The
// first press shows the letter pattern, and the fourth press reveals the answer.
TEST(Hints, hint_button_before_any_answer_and_the_fourth_press_reveals)
{
    SessionHarness h(2, "ice cream,ice cream,,,,,,,,,,\nx y,x y,,,,,,,,,,\n", false);
    h.app.visualHintOrder = {0, 1, 1, 1};
    LessonSession& s = h.start();
    s.onHintClicked();
    EXPECT_EQ(h.view.missingLetters, "i-- -----");
    EXPECT_EQ(s.snapshot().attempt, 1);
    EXPECT_EQ(s.snapshot().tallies.ExercisesAnswered, 1);
    s.onHintClicked();
    s.onHintClicked();
    EXPECT_FALSE(s.snapshot().revealed);
    s.onHintClicked();
    EXPECT_TRUE(s.snapshot().revealed);
    // This reveal message has no "Incorrect." lead, unlike a reveal that follows wrong answers.
    EXPECT_EQ(h.view.message, "Correct answer displayed below.  Press <enter> or click [Next] to continue");
    EXPECT_EQ(h.words.WordsMissed, "") << "a revealed answer is not a miss";
    s.onHintClicked(); // state 1: goes on
    EXPECT_EQ(s.snapshot().exercise, 2);
}

// CorrectLettersInGuess matches the guess against the answer and against the extra answer "car" in
// field 6. Only a better match swaps them, and the old answer then moves into extraTexts slot 1.
TEST(Hints, a_closer_alternative_answer_becomes_the_target_once)
{
    // Answer "automobile", alternative "car": a tie keeps the answer, a better match swaps.
    {
        SessionHarness h(2, "vehicle,automobile,,,,car,,,,,,\n", false);
        LessonSession& s = h.start();
        // "cat" keeps a and t of "automobile" and c and a of "car", two letters each, so the
        // answer stays.
        EXPECT_EQ(s.CorrectLettersInGuess("cat"), "a-t-------");
        EXPECT_EQ(s.snapshot().texts.answer, "automobile");
    }
    SessionHarness h(2, "vehicle,automobile,,,,car,,,,,,\n", false);
    LessonSession& s = h.start();
    // "car" matches all three letters of "car" but fewer of "automobile", so "car" becomes the
    // answer.
    EXPECT_EQ(s.CorrectLettersInGuess("car"), "car");
    EXPECT_EQ(s.snapshot().texts.answer, "car");
    EXPECT_EQ(s.snapshot().texts.extraTexts.at(1), "automobile");
    // Once per exercise: a later guess no longer swaps.
    EXPECT_EQ(s.CorrectLettersInGuess("automobile"), "---");
    EXPECT_EQ(s.snapshot().texts.answer, "car");
}

TEST(Hints, say_hint_three_times_counts_one_exercise)
{
    // Field 11 names the cue sound and field 12 the answer sound, and gPlus makes the spoken
    // controls appear. Two clicks and F2 play the cue three times, yet they count as one exercise
    // with a spoken cue; each sound is looked up under gDataDir.
    SessionHarness h(2, "cat,cat,dog,,,,,,,,cat.wav,ans.wav\n", false);
    h.app.gPlus = true;
    LessonSession& s = h.start();
    EXPECT_TRUE(h.view.speakCueVisible);
    EXPECT_TRUE(h.view.verbalHintVisible) << "spoken hints are on in a typed lesson with spoken content";
    s.onSpeakCueClicked();
    s.onSpeakCueClicked();
    h.key(EngineKey::F2);
    EXPECT_EQ(s.snapshot().tallies.ExercisesWithSpokenCue, 1);
    EXPECT_EQ(h.sound.played.size(), 3u);
    EXPECT_EQ(h.sound.played.front(), h.app.gDataDir + "cat.wav");
    s.onSpeakAnswerClicked();
    EXPECT_EQ(s.snapshot().tallies.ExercisesWithSpokenAnswer, 1);
}

TEST(Hints, sounds_named_outside_the_folder_are_not_played)
{
    // The cue sound's name climbs out of the lesson folder, so the Say Cue click plays nothing.
    SessionHarness h(2, "cat,cat,dog,,,,,,,,../../etc/passwd.wav,\n", false);
    h.app.gPlus = true;
    LessonSession& s = h.start();
    s.onSpeakCueClicked();
    EXPECT_TRUE(h.sound.played.empty());
}

TEST(Flow, repeats_then_congratulations_then_the_screen_closes)
{
    // With one repeat, finishing the single exercise shows the repeat text for 5000 ms and goes
    // back to exercise 1. The second pass congratulates for 6000 ms, closes the view and saves the
    // zoom as "1".
    SessionHarness h(2, "cat,cat,,,,,,,,,,\n", false);
    h.options.giExcerciseRepeat = 1;
    LessonSession& s = h.start();
    h.type("cat");
    h.key(EngineKey::Enter);
    EXPECT_EQ(h.feedback.shown.back().text, "Let's repeat that lesson");
    EXPECT_EQ(h.feedback.shown.back().ms, 5000);
    EXPECT_EQ(s.snapshot().exercise, 1);
    h.type("cat");
    h.key(EngineKey::Enter);
    EXPECT_EQ(h.feedback.shown.back().text, "Congratulations!  You have finished this lesson");
    EXPECT_EQ(h.feedback.shown.back().ms, 6000);
    EXPECT_TRUE(h.view.closed);
    EXPECT_EQ(h.settings.values["Tutor/Zoom"], "1");
}

TEST(Flow, an_empty_lesson_ends_at_once_even_with_repeats)
{
    // The empty lesson ends during start(), and the three repeats do not restart it.
    SessionHarness h(2, "", false);
    h.options.giExcerciseRepeat = 3;
    LessonSession& s = h.start();
    EXPECT_TRUE(s.snapshot().ended);
    EXPECT_TRUE(h.view.closed);
}

TEST(Flow, skipping_with_the_selector_counts_untried_exercises)
{
    SessionHarness h(2, kWords, false);
    LessonSession& s = h.start();
    // The question list holds one entry per exercise. selectedQuestion counts from zero, so
    // exercise 3 shows as entry 2. Only leaving exercise 3 untried counts: it raises both the
    // skipped and the answered tallies to 1.
    ASSERT_EQ(h.view.questionList.size(), 3u);
    s.onQuestionSelected(3); // leaving exercise 1 untried is not a skip
    EXPECT_EQ(s.snapshot().exercise, 3);
    EXPECT_EQ(s.snapshot().tallies.ExercisesSkipped, 0);
    EXPECT_EQ(h.view.selectedQuestion, 2);
    s.onQuestionSelected(2); // leaving exercise 3 untried is
    EXPECT_EQ(s.snapshot().tallies.ExercisesSkipped, 1);
    EXPECT_EQ(s.snapshot().tallies.ExercisesAnswered, 1);
    // One typed try on exercise 2 means leaving it is not a skip.
    h.type("x");
    h.key(EngineKey::Enter);
    s.onQuestionSelected(1); // tried: no skip
    EXPECT_EQ(s.snapshot().tallies.ExercisesSkipped, 1);
}

TEST(Flow, escape_shows_the_exit_message_and_ends)
{
    SessionHarness h(1, kWords, true);
    LessonSession& s = h.start();
    // Escape ends the session with the exit text. The feedback count is checked after onClose, so
    // any further closing feedback would show up as a second entry.
    h.key(EngineKey::Escape);
    EXPECT_EQ(h.feedback.shown.back().text, "Exiting from this lesson");
    EXPECT_TRUE(s.snapshot().ended);
    s.onClose(); // the window closing afterwards does nothing more
    EXPECT_EQ(h.feedback.shown.size(), 1u);
}

TEST(Flow, keys_within_half_a_second_are_ignored)
{
    SessionHarness h(1, kWords, true);
    LessonSession& s = h.start();
    h.key(EngineKey::Space);
    const int first = s.snapshot().selected;
    // The direct onKey call follows h.key without moving h.clock, so it falls inside the
    // half-second window and the highlight stays where the first Space put it.
    s.onKey(EngineKey::Space); // same instant
    EXPECT_EQ(s.snapshot().selected, first);
}

TEST(Flow, a_timer_during_the_feedback_wait_runs_and_answers_meanwhile_are_ignored)
{
    SessionHarness h(2, kWords, false);
    // timeToDisplayPrompt 5 starts a 5000 ms ClearThePrompt timer. The callback runs while the
    // wrong-answer feedback is on screen: it fires that timer, moves the fake clock 600 ms, past
    // the key window, and then tries Enter and Hint. attempt staying at 1 shows both were ignored,
    // and the message starting "From memory" shows the timer was handled.
    h.options.timeToDisplayPrompt = 5;
    LessonSession& s = h.start();
    EXPECT_EQ(h.view.runningTimers[EngineTimer::ClearThePrompt], 5000);
    int fired = 0;
    h.feedback.duringFeedback = [&] {
        ++fired;
        s.onTimer(EngineTimer::ClearThePrompt);
        h.clock.ms += 600;
        s.onKey(EngineKey::Enter); // would judge again if let through
        s.onHintClicked();
    };
    h.type("dog");
    h.key(EngineKey::Enter);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(s.snapshot().attempt, 1);
    EXPECT_EQ(h.view.message.rfind("From memory", 0), 0u) << h.view.message;
}

TEST(Loading, random_order_with_a_limit_gives_distinct_lines)
{
    std::string text;
    // Thirty lines with random order and a limit of 10 must load exactly ten lines, none twice,
    // and the question list must match. Lines is read from index 1, so the set skips entry 0.
    for (int i = 1; i <= 30; ++i)
        text += "w" + std::to_string(i) + ",w" + std::to_string(i) + ",,,,,,,,,,\n";
    SessionHarness h(1, text, false);
    h.options.randomQuestionOrder = true;
    h.options.giExcerciseLimit = 10;
    LessonSession& s = h.start();
    ASSERT_EQ(s.snapshot().lines.Count, 10);
    const LessonLines lines = s.snapshot().lines;
    std::set<std::string> seen(lines.Lines.begin() + 1, lines.Lines.end());
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(h.view.questionList.size(), 10u);
}

TEST(Loading, wh_lines_get_their_position_before_the_shuffle)
{
    // Module 15 lines carry six question fields and six answer fields. gWhTypes marks two types,
    // at indices 1 and 3. Each line gets its position appended as a last field before the shuffle,
    // so the "s1" line still ends in ",3" wherever it lands; line(n) counts from one.
    SessionHarness h(15, "q1,q2,q3,q4,q5,q6,a1,a2,a3,a4,a5,a6\nr1,r2,r3,r4,r5,r6,b1,b2,b3,b4,b5,b6\n"
                         "s1,s2,s3,s4,s5,s6,c1,c2,c3,c4,c5,c6\n",
                     true);
    h.options.gWhTypes = {0, 1, 0, 1, 0, 0, 0};
    LessonSession& s = h.start();
    bool third = false;
    for (int n = 1; n <= s.snapshot().lines.Count; ++n)
        if (s.snapshot().lines.line(n).rfind("s1,", 0) == 0) {
            EXPECT_EQ(s.snapshot().lines.line(n).substr(s.snapshot().lines.line(n).size() - 2), ",3");
            third = true;
        }
    EXPECT_TRUE(third);
    EXPECT_EQ(s.snapshot().whTypeCount, 2);
    // The exercise is built from one chosen type: Who (1) or Where (3).
    const int t = s.snapshot().texts.whType;
    ASSERT_TRUE(t == 1 || t == 3);
    EXPECT_EQ(s.snapshot().texts.cue.back(), '?');
    EXPECT_EQ(h.view.choiceCount, 2);
    EXPECT_NE(h.view.labelOf(s.snapshot().texts.answer), -1);
}

TEST(Loading, story_lessons_list_one_entry_per_story)
{
    // A line with text in field 1 opens a story, and lines with an empty field 1 continue it. So
    // exercises 1 to 3 form story 1 and exercise 4 forms story 2. The question list pairs a "# n"
    // label with each story's first exercise, the clue is numbered within its story, and only
    // crossing into story 2 shows a New Story box.
    SessionHarness h(3, "Once upon a time,yes,no,,,,,,Was it?,,,\n,red,blue,,,,,,Color?,,,\n,two,three,,,,,,How many?,,,\n"
                        "Another story,cat,dog,,,,,,Which?,,,\n",
                     true, true);
    LessonSession& s = h.start();
    ASSERT_EQ(h.view.questionList.size(), 2u);
    EXPECT_EQ(h.view.questionList[0], (std::pair<std::string, int>{"# 1", 1}));
    EXPECT_EQ(h.view.questionList[1], (std::pair<std::string, int>{"# 2", 4}));
    EXPECT_EQ(s.snapshot().storyNumbers.at(3), 1);
    EXPECT_EQ(s.snapshot().storyNumbers.at(4), 2);
    EXPECT_EQ(h.view.story, "Once upon a time");
    EXPECT_EQ(s.snapshot().texts.clueText, "1.  Was it?");
    EXPECT_EQ(h.view.choiceCount, 2);
    EXPECT_EQ(h.view.captions[0], "Yes"); // Yes/No pair
    h.choose("Yes");
    h.choose("Red");
    EXPECT_TRUE(h.feedback.bmsgs.empty()) << "the same story goes on without a New Story box";
    h.choose("Two");
    EXPECT_EQ(h.feedback.bmsgs.size(), 1u);
    EXPECT_EQ(h.feedback.bmsgs.back(), "New Story: Story #2");
}

TEST(Loading, prompt_timer_and_hint_suffix_follow_the_memory_setting)
{
    struct Row {
        int seconds;
        int timerMs;
        const char* suffix;
    };
    // The rows map timeToDisplayPrompt to the prompt timer. 0 and −1 start no timer, and a
    // positive count starts one of count × 1000 ms. Only −1 puts the look-at-the-highlight hint in
    // the suffix.
    const Row rows[] = {{-1, 0, "  Hint:  Look at the highlighted text."}, {0, 0, "  "}, {5, 5000, "  "}, {90, 90000, "  "}};
    for (const auto& r : rows) {
        SessionHarness h(1, kWords, true);
        h.options.timeToDisplayPrompt = static_cast<std::int16_t>(r.seconds);
        LessonSession& s = h.start();
        EXPECT_EQ(s.snapshot().clearPromptMs, r.timerMs) << r.seconds;
        EXPECT_EQ(s.snapshot().hintSuffix, r.suffix) << r.seconds;
        EXPECT_EQ(h.view.runningTimers.count(EngineTimer::ClearThePrompt), r.timerMs > 0 ? 1u : 0u) << r.seconds;
    }
}

TEST(Loading, debugging_media_check_lists_the_test_names_first)
{
    SessionHarness h(1, "p:dog.bmp,dog,cat,,,,,,,,,\np:cat.bmp,cat,dog,,,,,,,,,\n", true, true);
    h.write("dog.bmp", "x");
    // Setting Admin/Debugging to "-1" before start() runs a media check. The box lists three test
    // names first and then each lesson file that was not found, so cat.bmp appears and the written
    // dog.bmp does not.
    h.settings.values["Admin/Debugging"] = "-1";
    h.start();
    ASSERT_FALSE(h.boxes.shown.empty());
    const auto& box = h.boxes.shown.front();
    EXPECT_EQ(box.title, "Debugging: FILES MISSING");
    EXPECT_EQ(box.text, "The following media files were not found : invalid1of3.bmp,invalid2of3.bmp,invalid3of3.wav,cat.bmp,");
    EXPECT_EQ(box.style, vbCritical);
}

TEST(Loading, no_media_check_without_debugging)
{
    SessionHarness h(1, "p:dog.bmp,dog,cat,,,,,,,,,\n", true, true);
    h.start();
    for (const auto& b : h.boxes.shown)
        EXPECT_EQ(b.title.find("Debugging"), std::string::npos);
}

TEST(Presentation, choice_count_option_and_missing_wrong_choices)
{
    {
        // With choicesInMultipleChoice 2, only the first wrong choice joins the answer, as
        // buildChoiceList does.
        SessionHarness h(1, "cat,cat,dog,cow,pig,,,,,,,\n", true);
        h.options.choicesInMultipleChoice = 2;
        LessonSession& s = h.start();
        EXPECT_EQ(h.view.choiceCount, 2);
        const std::vector<std::string> choices = s.snapshot().choices;
        std::set<std::string> shown(choices.begin(), choices.end());
        EXPECT_EQ(shown, (std::set<std::string>{"dog", "cat"}));
    }
    {
        // A line with no wrong choices still gives two labels: the answer and a single blank.
        SessionHarness h(1, "cat,cat,,,,,,,,,,\n", true);
        LessonSession& s = h.start();
        EXPECT_EQ(h.view.choiceCount, 2) << "an empty field 3 becomes one blank and counts";
        EXPECT_NE(h.view.labelOf(" "), -1);
        EXPECT_NE(h.view.labelOf("cat"), -1);
        (void)s;
    }
}

TEST(Presentation, picture_cues_text_file_cues_and_module_11_clues)
{
    {
        // A picture cue the size of the panel keeps its 408 px width, which is scale 1.
        SessionHarness h(1, "p:Dog.bmp,dog,cat,,,,,,,,,\n", true, true);
        h.view.pictures[h.app.gDataDir + "Dog.bmp"] = {408, 308};
        h.write("Dog.bmp", "x");
        h.start();
        EXPECT_EQ(h.view.picture, h.app.gDataDir + "Dog.bmp");
        EXPECT_EQ(h.view.pictureWidth, 408);
    }
    {
        // A picture named outside the lesson folder is not shown, and a "Can not find" box appears
        // instead.
        SessionHarness h(1, "p:../secret.bmp,dog,cat,,,,,,,,,\n", true, true);
        h.start();
        EXPECT_TRUE(h.view.picture.empty());
        ASSERT_FALSE(h.boxes.shown.empty());
        EXPECT_NE(h.boxes.shown.back().text.find("Can not find the picture file :"), std::string::npos);
    }
    {
        // An "f:" cue shows the text file's contents; at 11 characters the cue is large.
        SessionHarness h(2, "f:story1.txt,cat,dog,,,,,,,,,\n", true);
        h.write("story1.txt", "The cat sat");
        h.start();
        ASSERT_EQ(h.view.cue.lines.size(), 1u);
        EXPECT_EQ(h.view.cue.lines[0].text, "The cat sat");
        EXPECT_TRUE(h.view.cue.large);
    }
    {
        // Module 11 reads relation number 13 from the lesson title, builds the cue from the first
        // word and takes the hom2 phrase for 13.
        SessionHarness h(11, "bear,bare,beer,,,,,,,,,\n", true);
        h.lesson.Title = "13. Words that sound alike - Hard";
        h.lesson.FileStem = "hom2";
        h.write("hom2.txt", "bear,bare,beer,,,,,,,,,\n");
        LessonSession& s = h.start();
        EXPECT_EQ(s.snapshot().relationNumber, 13);
        EXPECT_EQ(s.snapshot().texts.cue, "bear is____,");
        EXPECT_EQ(h.view.clue, "which sounds like...");
    }
}

TEST(Presentation, module_4_shows_the_second_picture_after_a_wrong_answer)
{
    // In module 4, field 9 is the clue and field 10 is a second picture, which replaces the first
    // after a wrong choice; that feedback stays for 4000 ms.
    SessionHarness h(4, "bus.bmp,9:00,10:00,11:00,,,,,When does it leave?,bus2.bmp,,\n", true, true);
    h.view.pictures[h.app.gDataDir + "bus.bmp"] = {100, 100};
    h.view.pictures[h.app.gDataDir + "bus2.bmp"] = {100, 100};
    h.write("bus.bmp", "x");
    h.write("bus2.bmp", "x");
    LessonSession& s = h.start();
    EXPECT_EQ(h.view.clue, "When does it leave?");
    h.choose(h.wrongChoice());
    EXPECT_EQ(h.view.picture, h.app.gDataDir + "bus2.bmp");
    EXPECT_EQ(h.view.message, "Incorrect.  Hint:  Look at the highlighted text.");
    EXPECT_EQ(h.feedback.shown.back().ms, 4000);
    (void)s;
}

TEST(Keys, ctrl_d_toggles_debugging_and_ctrl_n_needs_it)
{
    SessionHarness h(1, kWords, true);
    LessonSession& s = h.start();
    // Ctrl-N does nothing until Ctrl-D turns debugging on (stored as "-1"); after that it moves to
    // exercise 2. Ctrl-D again stores "0", and Ctrl-Q then lists the fields of the exercise on
    // screen, apple.
    h.key(EngineKey::CtrlN);
    EXPECT_EQ(s.snapshot().exercise, 1);
    h.key(EngineKey::CtrlD);
    EXPECT_EQ(h.settings.values["Admin/Debugging"], "-1");
    EXPECT_EQ(h.boxes.shown.back().text, "Debugging Mode Enabled.  Press Control-D to disable.");
    h.key(EngineKey::CtrlN);
    EXPECT_EQ(s.snapshot().exercise, 2);
    h.key(EngineKey::CtrlD);
    EXPECT_EQ(h.settings.values["Admin/Debugging"], "0");
    h.key(EngineKey::CtrlQ);
    EXPECT_EQ(h.boxes.shown.back().title, "File data inputted for current question");
    EXPECT_EQ(h.boxes.shown.back().text.rfind("Field #1: apple   -   Field #2: apple\nField #3: grape", 0), 0u);
}

TEST(Keys, placeholder_character_is_trimmed_and_stored)
{
    SessionHarness h(2, kWords, false);
    LessonSession& s = h.start();
    // The typed placeholder is trimmed and only its first character is kept; a blank entry leaves
    // the stored value as it was.
    h.boxes.typedAnswers = {"  *x "};
    s.onHintCharMenu();
    EXPECT_EQ(h.options.hintPlaceholder, "*");
    EXPECT_EQ(h.settings.values["Options/Hint Placeholder"], "*");
    h.boxes.typedAnswers = {"   "};
    s.onHintCharMenu();
    EXPECT_EQ(h.options.hintPlaceholder, "*");
}

} // namespace
} // namespace tutor

namespace tutor {
namespace {

using testing::SessionHarness;

TEST(Loading, testing_mode_writes_what_is_missing_to_a_file_in_the_lesson_folder)
{
    // With app.testing set, start() writes one CRLF-ended line per problem to Testing.txt in the
    // lesson folder and shows one box naming that path. Here the problems are a cue sound that was
    // never written and a clue in field 9 whose type is not recognised.
    SessionHarness h(1, "p:dog.bmp,dog,cat,,,,,,,,bark.wav,\np:cat.bmp,cat,dog,,,,,,The end.,,,\n", true, true);
    h.write("dog.bmp", "x");
    h.write("cat.bmp", "x");
    h.app.testing = true;
    h.start();
    ASSERT_FALSE(h.boxes.shown.empty());
    EXPECT_EQ(h.boxes.shown.front().title, "TESTING...");
    EXPECT_EQ(h.boxes.shown.front().text,
              "Some errors or missing data was detected.  Details save to:" + h.app.gDataDir + "Testing.txt");
    std::ifstream in(h.dir.file("Testing.txt"));
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(report, "File Not Found: bark.wav\r\nUknown File type: The end.\r\n");
}

TEST(Presentation, zoom_shows_the_picture_again_and_is_kept_at_the_end)
{
    SessionHarness h(1, "p:dog.bmp,dog,cat,,,,,,,,,\n", true, true);
    h.write("dog.bmp", "x");
    h.view.pictures[h.app.gDataDir + "dog.bmp"] = {100, 100};
    LessonSession& s = h.start();
    // A 100 px picture scales to 150 px under the 1.5 cap, and zoom entry 2 gives 100 × 1.5 × 1.2
    // = 180. Escape then saves the factor as "1.2".
    EXPECT_EQ(h.view.pictureWidth, 150);
    s.onZoom(2);
    EXPECT_EQ(h.view.pictureWidth, 180);
    EXPECT_EQ(h.view.zoomChecked, 2);
    h.key(EngineKey::Escape);
    EXPECT_EQ(h.settings.values["Tutor/Zoom"], "1.2");
}

TEST(Presentation, a_saved_zoom_is_read_at_lesson_start)
{
    struct Row {
        const char* saved;
        double factor;
        int entry;
    };
    // Saved zooms "1", "1.1" and "1.2" map to menu entries 0, 1 and 2; the other two saved texts
    // fall back to 1.0 and entry 0.
    const Row rows[] = {{"1", 1.0, 0}, {"1.1", 1.1, 1}, {"1.2", 1.2, 2}, {"3", 1.0, 0}, {"x", 1.0, 0}};
    for (const auto& r : rows) {
        SessionHarness h(1, "cat,cat,dog,,,,,,,,,\n", true, true);
        h.settings.values["Tutor/Zoom"] = r.saved;
        LessonSession& s = h.start();
        EXPECT_DOUBLE_EQ(s.snapshot().zoom, r.factor) << r.saved;
        EXPECT_EQ(h.view.zoomChecked, r.entry) << r.saved;
    }
}

TEST(Judging, typing_after_the_answer_is_shown_asks_to_go_on)
{
    SessionHarness h(2, "cat,cat,,,,,,,,,,\nzebra,zebra,,,,,,,,,,\n", false);
    LessonSession& s = h.start();
    // Four typed misses reveal the answer. Typing after that only asks the user to go on, and
    // clicking that message moves to exercise 2.
    for (int i = 0; i < 4; ++i) {
        h.type("x");
        h.key(EngineKey::Enter);
    }
    ASSERT_EQ(s.snapshot().phase, AttemptPhase::AnswerShown);
    h.type("cat");
    EXPECT_EQ(h.view.message, "Please press <enter> or click here to continue.");
    s.onUserMessageClicked();
    EXPECT_EQ(s.snapshot().exercise, 2);
}


// Yes/No and True/False answers written in any case, shown as a two-choice pair.
TEST(TwoChoices, the_answer_is_right_in_any_case_and_the_reveal_marks_it)
{
    struct Row {
        int module;
        const char* line;
        const char* shown; // the caption of the answer
    };
    // Each row puts a yes/no or true/false answer in a different module and case. The first pass
    // chooses the answer's caption. The second chooses the other caption twice to reveal, after
    // which the answer's label has blue text on white and the other label is gray.
    const Row rows[] = {
        {4, "bus.bmp,no,yes,only in the morning,only to the hospital,,,,Does it run on Sundays?,,,\n", "No"},
        {4, "bus.bmp,YES,no,later,never,,,,Is it open?,,,\n", "Yes"},
        {11, "yes,no,maybe,okay,sure,,,,,,,\n", "No"},
        {1, "sky,true,false,,,,,,,,,\n", "True"},
        {2, "sea,False,True,,,,,,,,,\n", "False"},
    };
    for (const auto& r : rows) {
        for (const bool reveal : {false, true}) {
            // The zebra line keeps the lesson open after the first exercise, and two choices make
            // the fixed pair appear.
            SessionHarness h(r.module, std::string(r.line) + "zebra,zebra,lion,,,,,,,,,\n", true, r.module == 4);
            h.options.choicesInMultipleChoice = 2;
            LessonSession& s = h.start();
            ASSERT_EQ(h.view.choiceCount, 2) << r.line;
            const int right = h.view.labelOf(r.shown);
            ASSERT_NE(right, -1) << r.line;
            if (!reveal) {
                h.choose(r.shown);
                EXPECT_EQ(h.feedback.shown.back().kind, "RIGHT") << r.line;
                EXPECT_EQ(s.snapshot().exercise, 2) << r.line;
                EXPECT_EQ(s.snapshot().tallies.CorrectAfterTries[1], 1) << r.line;
                continue;
            }
            const std::string other = h.view.captions[static_cast<std::size_t>(1 - right)];
            h.choose(other);
            h.choose(other);
            ASSERT_TRUE(s.snapshot().revealed) << r.line;
            EXPECT_EQ(h.view.texts[static_cast<std::size_t>(right)], kBlue) << r.line;
            EXPECT_EQ(h.view.backgrounds[static_cast<std::size_t>(right)], kWhite) << r.line;
            EXPECT_EQ(h.view.backgrounds[static_cast<std::size_t>(1 - right)], kGray) << r.line;
        }
    }
}

// A lesson that cannot be played says so once and closes; it never congratulates.
TEST(BrokenLessons, a_missing_unreadable_or_empty_lesson_gives_one_message_and_closes)
{
    struct Row {
        const char* what;
        std::function<void(SessionHarness&)> make;
        const char* message; // part of the one message shown
    };
    // Each row damages lesson.txt before start(): it is removed, replaced by a folder, filled with
    // 3000 lines, emptied, or given lines without answers. Every row runs in both modes with two
    // repeats, so a session that tried to repeat or to congratulate would show it.
    const Row rows[] = {
        {"missing", [](SessionHarness& h) { std::filesystem::remove(h.dir.file("lesson.txt")); }, "Can not find"},
        {"folder", [](SessionHarness& h) {
             std::filesystem::remove(h.dir.file("lesson.txt"));
             std::filesystem::create_directory(h.dir.file("lesson.txt"));
         }, "Can not find"},
        {"too big", [](SessionHarness& h) {
             std::string big;
             for (int i = 0; i < 3000; ++i)
                 big += "word,word,other,,,,,,,,,\n";
             h.write("lesson.txt", big);
         }, "too big"},
        {"empty", [](SessionHarness& h) { h.write("lesson.txt", ""); }, "has no exercises"},
        {"no answers", [](SessionHarness& h) { h.write("lesson.txt", "cat,,dog,cow,,,,,,,,\nsun,,moon,,,,,,,,,\n"); },
         "has no exercises"},
    };
    for (const auto& r : rows) {
        for (const bool multipleChoice : {true, false}) {
            SessionHarness h(2, kWords, multipleChoice);
            h.options.giExcerciseRepeat = 2;
            r.make(h);
            LessonSession& s = h.start();
            EXPECT_TRUE(s.snapshot().ended) << r.what;
            EXPECT_TRUE(h.view.closed) << r.what;
            ASSERT_EQ(h.boxes.shown.size(), 1u) << r.what;
            EXPECT_NE(h.boxes.shown[0].text.find(r.message), std::string::npos) << r.what << ": " << h.boxes.shown[0].text;
            for (const auto& f : h.feedback.shown)
                EXPECT_EQ(f.text.find("Congratulations"), std::string::npos) << r.what;
            EXPECT_EQ(s.snapshot().tallies.ExercisesAnswered, 0) << r.what;
        }
    }
}

TEST(BrokenLessons, an_exercise_without_an_answer_is_skipped_with_a_log_line)
{
    for (const bool multipleChoice : {true, false}) {
        // The second and third lesson lines have no answer, one empty and one of blanks only. Both
        // are skipped and logged by exercise number, so answering "cat" goes straight to exercise
        // 4.
        SessionHarness h(2, "cat,cat,dog,cow,pig,,,,,,,\nbird,,dog,cow,pig,,,,,,,\n,   ,x,,,,,,,,,\nhouse,house,mouse,,,,,,,,,\n",
                         multipleChoice);
        // The log files are set before start() so that every skip line lands in Tutor.log.
        h.messages.setLogFiles(h.dir.file("Tutor.log"), h.dir.file("old.log"));
        LessonSession& s = h.start();
        if (multipleChoice)
            h.choose("cat");
        else {
            h.type("cat");
            h.key(EngineKey::Enter);
        }
        EXPECT_EQ(s.snapshot().exercise, 4) << multipleChoice;
        EXPECT_EQ(s.snapshot().texts.answer, "house");
        if (multipleChoice) {
            EXPECT_EQ(h.view.labelOf(""), -1) << "no empty choice stands in for the answer";
        }
        const std::string log = testing::readFile(h.dir.file("Tutor.log"));
        EXPECT_NE(log.find("exercise 2 has no answer"), std::string::npos) << log;
        EXPECT_NE(log.find("exercise 3 has no answer"), std::string::npos) << log;
        if (multipleChoice)
            h.choose("house");
        else {
            h.type("house");
            h.key(EngineKey::Enter);
        }
        EXPECT_TRUE(s.snapshot().ended);
        EXPECT_EQ(s.snapshot().tallies.ExercisesAnswered, 2) << "skipped exercises are not counted";
        EXPECT_EQ(s.snapshot().tallies.CorrectAfterTries[1], 2);
        EXPECT_EQ(h.feedback.shown.back().text, "Congratulations!  You have finished this lesson");
    }
}

// The automatic cue belongs to the exercise on screen, not to the feedback after its answer.
TEST(SentenceCue, never_plays_during_the_feedback_of_the_exercise_just_answered)
{
    for (const bool right : {true, false}) {
        // playSentenceCueAutomatically starts a PlaySentenceCue timer when an exercise is shown.
        // Here that timer fires inside the feedback for the first answer and must not play
        // cat.wav. After a right answer the timer runs again for the sun exercise and plays
        // sun.wav.
        SessionHarness h(1, "cat,cat,dog,,,,,,,,cat.wav,\nsun,sun,moon,,,,,,,,sun.wav,\n", true);
        h.options.playSentenceCueAutomatically = true;
        h.write("cat.wav", "RIFF");
        h.write("sun.wav", "RIFF");
        LessonSession& s = h.start();
        ASSERT_EQ(h.view.runningTimers.count(EngineTimer::PlaySentenceCue), 1u);
        std::vector<std::string> playedDuringFeedback;
        h.feedback.duringFeedback = [&] {
            // The timer's second may run out while the feedback is on screen.
            s.onTimer(EngineTimer::PlaySentenceCue);
            playedDuringFeedback = h.sound.played;
        };
        h.choose(right ? "cat" : "dog");
        for (const std::string& played : playedDuringFeedback) // the click of the choice is heard
            EXPECT_EQ(played.find("cat.wav"), std::string::npos) << played;
        h.feedback.duringFeedback = nullptr;
        if (right) {
            // The next exercise gets its own cue a second after it is shown.
            ASSERT_EQ(h.view.runningTimers.count(EngineTimer::PlaySentenceCue), 1u);
            h.sound.played.clear();
            s.onTimer(EngineTimer::PlaySentenceCue);
            ASSERT_EQ(h.sound.played.size(), 1u);
            EXPECT_NE(h.sound.played[0].find("sun.wav"), std::string::npos);
        }
    }
}

// "You missed that one." reads as the end of the exercise: with a try left, the feedback
// never says it; on the last try it still may.
TEST(Judging, a_wrong_answer_with_tries_left_never_sounds_final)
{
    const std::string missed = "You missed that one";
    std::set<std::string> tryAgain, lastTry;
    // Over forty seeds in both modes, each feedback text of a non-final wrong try goes into
    // tryAgain and each final one into lastTry. The loop ends at the reveal or, as a guard, at
    // attempt 6.
    for (int seed = 1; seed <= 40; ++seed) {
        for (bool choices : {false, true}) {
            SessionHarness h(1, "cat,cat,dog,cow,pig,,,,,,,\nsun,sun,dog,cow,pig,,,,,,,\n", choices);
            LessonSession& s = h.start();
            h.random.seed(static_cast<unsigned>(seed));
            while (!s.snapshot().revealed && s.snapshot().attempt < 6) {
                if (choices)
                    h.choose(s.snapshot().attempt == 0 ? "dog" : "cow");
                else {
                    h.type("zzz");
                    h.key(EngineKey::Enter);
                }
                const auto& f = h.feedback.shown.back();
                (s.snapshot().revealed ? lastTry : tryAgain).insert(f.text);
            }
        }
    }
    for (const std::string& text : tryAgain)
        EXPECT_EQ(text.find(missed), std::string::npos) << text;
    // The draw did reach the phrase: the last tries said it.
    EXPECT_TRUE(std::any_of(lastTry.begin(), lastTry.end(),
                            [&](const std::string& t) { return t.find(missed) != std::string::npos; }));
    // At least three different texts were drawn for non-final tries, so the check above covered a
    // spread of phrases.
    EXPECT_GE(tryAgain.size(), 3u);
}

// Options > Old Hints acts on typed answers as its entries say.
TEST(Hints, old_hints_no_hints_takes_the_written_hints_and_their_button_away)
{
    SessionHarness h(2, kWords, false);
    // kNoWrittenHints hides the Hint button and gives no written hint, either on Down or after
    // wrong answers, yet the fourth wrong answer still reveals the answer.
    h.options.gHintsForFillin = kNoWrittenHints;
    LessonSession& s = h.start();
    EXPECT_FALSE(h.view.hintVisible);
    h.key(EngineKey::Down); // the hint key does nothing either
    EXPECT_FALSE(h.view.missingVisible);
    for (const char* wrong : {"ct", "dg", "zz"}) {
        h.type(wrong);
        h.key(EngineKey::Enter);
        EXPECT_FALSE(h.view.missingVisible) << wrong;
        EXPECT_FALSE(h.view.listVisible) << wrong;
    }
    EXPECT_EQ(s.snapshot().tallies.WrittenHintsGiven, 0);
    h.type("qq");
    h.key(EngineKey::Enter);
    EXPECT_TRUE(s.snapshot().revealed) << "the tries still run out";
}

TEST(Hints, old_hints_always_give_hint_shows_the_first_letter_before_the_first_try)
{
    SessionHarness h(2, kWords, false);
    // kFirstLetterAlways shows the first letter as the exercise opens, without using a try, and
    // the usual hint steps still follow. kHintButton shows only the button.
    h.options.gHintsForFillin = kFirstLetterAlways;
    LessonSession& s = h.start();
    EXPECT_TRUE(h.view.hintVisible);
    EXPECT_TRUE(h.view.missingVisible);
    EXPECT_EQ(h.view.missingLetters, "c--");
    EXPECT_EQ(s.snapshot().attempt, 0) << "a hint given by itself costs no try";
    // The hints of More Therapy Options follow as usual.
    h.type("ct");
    h.key(EngineKey::Enter);
    EXPECT_EQ(h.view.missingLetters, "c-t");
    h.type("dg");
    h.key(EngineKey::Enter);
    EXPECT_TRUE(h.view.listVisible);

    // The usual setting gives nothing before the first try.
    SessionHarness usual(2, kWords, false);
    usual.options.gHintsForFillin = kHintButton;
    usual.start();
    EXPECT_TRUE(usual.view.hintVisible);
    EXPECT_FALSE(usual.view.missingVisible);
}

// Rules a lesson sets, whatever its module: without feedback nothing is praised or scolded and
// the lesson still moves on; without hints none is given, asked for or brought by a wrong answer.
TEST(LessonRules, feedback_off_gives_no_feedback_and_still_moves_on)
{
    for (const bool feedback : {true, false}) {
        // Whatever rules.feedback says, a wrong choice followed by the right one raises slot 2 and
        // moves on to exercise 2; only the number of feedbacks, 2 or 0, differs.
        SessionHarness h(1, kWords, true);
        h.rules.feedback = feedback;
        LessonSession& s = h.start();
        h.choose(h.wrongChoice());
        EXPECT_EQ(s.snapshot().phase, AttemptPhase::JustJudged) << feedback;
        h.choose("cat");
        EXPECT_EQ(s.snapshot().exercise, 2) << feedback;
        EXPECT_EQ(s.snapshot().tallies.CorrectAfterTries[2], 1) << feedback;
        EXPECT_EQ(h.feedback.shown.size(), feedback ? 2u : 0u) << feedback;
    }
}

TEST(LessonRules, hints_off_gives_no_hint_of_any_kind)
{
    for (const bool hints : {true, false}) {
        // With hints allowed, the Hint click costs a try, and the wrong answer that follows brings
        // the second written hint. Without hints, the click does nothing and the wrong answer only
        // says "Try again.".
        SessionHarness h(2, kWords, false);
        h.rules.hintsAllowed = hints;
        LessonSession& s = h.start();
        s.onHintClicked();
        EXPECT_EQ(s.snapshot().attempt, hints ? 1 : 0) << hints;
        h.type("ct");
        h.key(EngineKey::Enter);
        EXPECT_EQ(h.view.missingVisible, hints) << hints;
        EXPECT_EQ(s.snapshot().tallies.WrittenHintsGiven, hints ? 2 : 0) << hints;
        if (!hints)
            EXPECT_EQ(h.view.message, "Try again.");
    }
}

// A lesson without cues (a check-up) offers no Say Cue and no Say Answer, and their keys and
// clicks play nothing; one without hints still plays the cue but never the answer.
TEST(LessonRules, no_cues_and_no_hints_take_the_spoken_help_away)
{
    struct Case {
        bool cue;
        bool hints;
        bool sayCue;
        bool sayAnswer;
    };
    // Each case sets the two rules and gives the expected visibility of Say Cue and Say Answer.
    // The number of sounds played must equal the number of visible buttons, so clicks on hidden
    // buttons stay silent.
    const Case cases[] = {
        {true, true, true, true},
        {false, true, false, false},
        {true, false, true, false},
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        SessionHarness h(2, "cat,cat,dog,,,,,,,,cat.wav,ans.wav\n", false);
        h.app.gPlus = true;
        h.rules.cueAllowed = c.cue;
        h.rules.hintsAllowed = c.hints;
        LessonSession& s = h.start();
        EXPECT_EQ(h.view.speakCueVisible, c.sayCue) << c.cue << c.hints;
        EXPECT_EQ(h.view.speakAnswerVisible, c.sayAnswer) << c.cue << c.hints;
        s.onSpeakCueClicked();
        s.onSpeakAnswerClicked();
        EXPECT_EQ(h.sound.played.size(), std::size_t{c.sayCue} + std::size_t{c.sayAnswer}) << c.cue << c.hints;
        EXPECT_EQ(s.snapshot().tallies.ExercisesWithSpokenAnswer, c.sayAnswer ? 1 : 0) << c.cue << c.hints;
    }
}

} // namespace
} // namespace tutor
