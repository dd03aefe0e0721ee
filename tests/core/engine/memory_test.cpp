/*
 * Tests memory practice through MemoryStoryWhHarness. A reading phase covers the answer area and
 * shows the cue; a recall phase covers the cue area. The tests check how the ClearThePrompt timer,
 * keys, typing and clicks move from one phase to the other, and that the message line keeps any
 * answer feedback. timeToDisplayPrompt picks the behaviour: a positive number of seconds starts
 * the timer, 0 leaves the change to the patient, and -1 shows no cover. The file also checks the
 * delayed sentence-cue sound and whole lessons in modules 1, 2, 3 and 15.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/MemoryStoryWhHarness.h"

namespace tutor {
namespace {

using testing::MemoryStoryWhHarness;

// Two lesson lines, so a two-exercise lesson; "cat" is the right answer to the first.
const char* const kWords = "cat,cat,dog,cow,pig,,,,,,,\n"
                           "apple,apple,grape,lemon,melon,,,,,,,\n";

const ScreenRect kAnswerArea{0, 341, 640, 219}; // below the cue area, down to the message line
const ScreenRect kCueArea{0, 40, 640, 300};

TEST(MemoryPhases, reading_phase_covers_the_answers_and_keeps_the_instruction)
{
    MemoryStoryWhHarness h(1, kWords, true);
    // Seconds; the timer below runs for 5 × 1000 = 5000 ms.
    h.options.timeToDisplayPrompt = 5;
    h.start();
    EXPECT_TRUE(h.view.cover.visible);
    EXPECT_EQ(h.view.cover.where, kAnswerArea);
    EXPECT_EQ(h.view.cover.caption, "Memory Exercise");
    EXPECT_EQ(h.view.cover.instructions,
              "\r\n\r\n\r\nWhen ready,\r\nclick here or press the <Enter> or <Space Bar> key");
    const std::string instruction = h.session->snapshot().instructionLine;
    // Must be non-empty, or the message check below could pass on the prefix alone.
    ASSERT_FALSE(instruction.empty());
    EXPECT_EQ(h.view.message, "From memory you will: " + instruction);
    EXPECT_FALSE(h.view.cue.lines.empty()) << "the cue is drawn for reading";
}

TEST(MemoryPhases, the_prompt_timer_clears_the_cue_and_repeats_without_touching_feedback)
{
    MemoryStoryWhHarness h(1, kWords, true);
    h.options.timeToDisplayPrompt = 5;
    h.start();
    // at() throws if the timer is missing, so this also checks that the timer is running.
    EXPECT_EQ(h.view.runningTimers.at(EngineTimer::ClearThePrompt), 5000);
    ASSERT_TRUE(h.fire(EngineTimer::ClearThePrompt));
    EXPECT_TRUE(h.view.cue.lines.empty());
    EXPECT_EQ(h.view.cover.where, kCueArea);
    EXPECT_EQ(h.view.cover.caption, "Finish the exercise from memory");
    EXPECT_EQ(h.view.cover.instructions, "");
    EXPECT_EQ(h.view.message, "From memory: " + h.session->snapshot().instructionLine);

    // A wrong answer puts feedback on the message line, which the next firing must then leave in
    // place.
    h.choose(h.wrongChoice());
    const std::string feedback = h.view.message;
    ASSERT_NE(feedback, "From memory: " + h.session->snapshot().instructionLine) << "the wrong answer was announced";
    // This firing comes in the recall phase: the cover stays over the cue and the message is not
    // rewritten.
    ASSERT_TRUE(h.fire(EngineTimer::ClearThePrompt)) << "the timer keeps running";
    EXPECT_EQ(h.view.message, feedback);
    EXPECT_EQ(h.view.cover.where, kCueArea);

    // The right answer moves on to exercise 2, which starts reading again and restarts the timer
    // at 5000.
    h.choose("cat");
    EXPECT_EQ(h.session->snapshot().exercise, 2);
    EXPECT_EQ(h.view.cover.where, kAnswerArea) << "each exercise starts with a new reading phase";
    EXPECT_EQ(h.view.runningTimers.at(EngineTimer::ClearThePrompt), 5000);
}

TEST(MemoryPhases, enter_ends_the_reading_phase_and_then_judges)
{
    MemoryStoryWhHarness h(2, kWords, false);
    // 90 seconds gives 90000 ms. The test never fires the timer and ends reading with Enter
    // instead.
    h.options.timeToDisplayPrompt = 90;
    LessonSession& s = h.start();
    EXPECT_EQ(h.view.runningTimers.at(EngineTimer::ClearThePrompt), 90000);
    h.key(EngineKey::Enter);
    EXPECT_EQ(h.view.cover.where, kCueArea);
    // attempt is still 0, so that Enter did not judge anything.
    EXPECT_EQ(s.snapshot().attempt, 0) << "that Enter only ended the reading phase";
    EXPECT_FALSE(h.view.cue.lines.empty()) << "ending the phase by hand covers the cue, it does not clear it";
    // Set directly rather than through type(), so the session sees the text only when Enter judges
    // it.
    h.view.fillin = "cat";
    h.key(EngineKey::Enter);
    EXPECT_EQ(s.snapshot().exercise, 2);
}

TEST(MemoryPhases, the_first_key_typed_clears_the_cue_when_there_is_no_timer)
{
    MemoryStoryWhHarness h(2, kWords, false);
    h.options.timeToDisplayPrompt = 0;
    h.start();
    // count() rather than at(), since at() would throw for a timer that is not running.
    EXPECT_EQ(h.view.runningTimers.count(EngineTimer::ClearThePrompt), 0u);
    EXPECT_EQ(h.view.cover.caption, "Memory Exercise");
    // The first typed character ends reading: the caption changes and the cue lines are cleared,
    // where Enter only covers them.
    h.type("c");
    EXPECT_EQ(h.view.cover.caption, "Finish the exercise from memory");
    EXPECT_TRUE(h.view.cue.lines.empty());
}

TEST(MemoryPhases, moving_the_choice_highlight_or_clicking_the_instructions_ends_reading)
{
    struct Row {
        const char* what;
        std::function<void(MemoryStoryWhHarness&)> act;
    };
    // Each row gets a fresh harness. attempt staying at 0 shows each action only ended reading.
    const Row rows[] = {
        {"space", [](MemoryStoryWhHarness& h) { h.key(EngineKey::Space); }},
        {"tab", [](MemoryStoryWhHarness& h) { h.key(EngineKey::Tab); }},
        {"up", [](MemoryStoryWhHarness& h) { h.key(EngineKey::Up); }},
        {"click", [](MemoryStoryWhHarness& h) { h.pieces.onMemoryInstructionsClicked(*h.session); }},
    };
    for (const auto& r : rows) {
        MemoryStoryWhHarness h(1, kWords, true);
        h.options.timeToDisplayPrompt = 0;
        h.start();
        r.act(h);
        EXPECT_EQ(h.view.cover.where, kCueArea) << r.what;
        EXPECT_EQ(h.session->snapshot().attempt, 0) << r.what;
    }
}

TEST(MemoryPhases, a_click_on_the_cover_in_recall_keeps_the_message_line)
{
    MemoryStoryWhHarness h(1, kWords, true);
    h.options.timeToDisplayPrompt = 0;
    h.start();
    h.key(EngineKey::Enter);
    h.choose(h.wrongChoice());
    const std::string feedback = h.view.message;
    // The click comes in the recall phase, after the feedback was shown.
    h.pieces.onMemoryInstructionsClicked(*h.session);
    EXPECT_EQ(h.view.message, feedback);
}

// In a small window the cue area is short and starts well down the screen, so that the
// cover over it sits lower than half the cue area's height: the phase must not be read from
// where the cover is.
TEST(MemoryPhases, the_phase_is_kept_by_the_session_whatever_the_window_size)
{
    const ScreenRect smallCueArea{10, 200, 600, 120};
    {
        MemoryStoryWhHarness h(2, kWords, false);
        h.view.cover.cueArea = smallCueArea;
        // Used with the small cue area, so that the cover's position is no guide to the phase.
        h.view.cover.messageTop = 430;
        h.options.timeToDisplayPrompt = 0;
        LessonSession& s = h.start();
        h.key(EngineKey::Enter);
        ASSERT_EQ(h.view.cover.caption, "Finish the exercise from memory");
        ASSERT_EQ(h.view.cover.where.top, 200);
        h.view.fillin = "cat";
        h.key(EngineKey::Enter);
        EXPECT_EQ(s.snapshot().exercise, 2) << "Enter in the recall phase judges the answer";
    }
    {
        // The same small window with the timer: neither the repeat firing nor a click on the cover
        // may overwrite feedback.
        MemoryStoryWhHarness h(1, kWords, true);
        h.view.cover.cueArea = smallCueArea;
        h.view.cover.messageTop = 430;
        h.options.timeToDisplayPrompt = 5;
        h.start();
        ASSERT_TRUE(h.fire(EngineTimer::ClearThePrompt));
        h.choose(h.wrongChoice());
        const std::string feedback = h.view.message;
        ASSERT_TRUE(h.fire(EngineTimer::ClearThePrompt));
        EXPECT_EQ(h.view.message, feedback) << "the repeat firing keeps the feedback";
        h.pieces.onMemoryInstructionsClicked(*h.session);
        EXPECT_EQ(h.view.message, feedback) << "so does a click on the cover";
    }
}

TEST(MemoryPhases, memory_training_off_never_shows_the_cover)
{
    MemoryStoryWhHarness h(1, kWords, true);
    // -1 turns memory training off: no cover and no timer, even after Space.
    h.options.timeToDisplayPrompt = -1;
    h.start();
    EXPECT_FALSE(h.view.cover.visible);
    h.key(EngineKey::Space);
    EXPECT_FALSE(h.view.cover.visible);
    EXPECT_EQ(h.view.runningTimers.count(EngineTimer::ClearThePrompt), 0u);
}

TEST(SentenceCue, plays_the_cue_sound_or_else_the_answer_sound_a_second_later)
{
    struct Row {
        const char* lesson;
        const char* played;
    };
    // The first row fills the eleventh field; the second leaves it empty, so its sound comes from
    // the twelfth.
    const Row rows[] = {
        {"cat,cat,dog,cow,pig,,,,,,cat.wav,kitty.wav\n", "cat.wav"},
        {"cat,cat,dog,cow,pig,,,,,,,kitty.wav\n", "kitty.wav"},
    };
    for (const auto& r : rows) {
        MemoryStoryWhHarness h(1, r.lesson, true);
        h.options.playSentenceCueAutomatically = true;
        // Both sound files must exist; played records the paths the fake played.
        h.write("cat.wav", "RIFF");
        h.write("kitty.wav", "RIFF");
        h.start();
        // Nothing plays at start, only the 1000 ms timer is set.
        EXPECT_TRUE(h.sound.played.empty());
        EXPECT_EQ(h.view.runningTimers.at(EngineTimer::PlaySentenceCue), 1000);
        ASSERT_TRUE(h.fire(EngineTimer::PlaySentenceCue));
        ASSERT_EQ(h.sound.played.size(), 1u) << r.played;
        EXPECT_NE(h.sound.played[0].find(r.played), std::string::npos) << h.sound.played[0];
        EXPECT_EQ(h.view.runningTimers.count(EngineTimer::PlaySentenceCue), 0u) << "it stops itself";
        // The automatic play is counted as neither a spoken cue nor a spoken answer.
        EXPECT_EQ(h.session->snapshot().tallies.ExercisesWithSpokenCue + h.session->snapshot().tallies.ExercisesWithSpokenAnswer, 0);
    }
}

// Memory practice through whole lessons of each module, ended by the timer or by the patient.
TEST(MemoryPractice, every_module_plays_to_the_end_at_0_5_and_90_seconds)
{
    struct Lesson {
        int module;
        const char* text;
        bool multipleChoice;
    };
    // The module 3 lesson has three lines and the others two, hence the expected count of shown
    // exercises.
    const Lesson lessons[] = {
        {1, kWords, true},
        {2, kWords, false},
        {3, "The cat sat.,yes,no,,,,,,Did it sit?,The cat sat,,\n,cat,dog,,,,,,Who sat?,cat,,\n"
            "A dog ran.,ran,sat,,,,,,What did the dog do?,ran,,\n",
         true},
        {15, "Who ran,What fell,Where,Why,When,How,Ann,a cup,home,late,today,fast\n"
             "Who sang,What broke,Where,Why,When,How,Bob,a plate,school,bored,noon,loudly\n",
         true},
    };
    for (const auto& l : lessons) {
        for (const int seconds : {0, 5, 90}) {
            MemoryStoryWhHarness h(l.module, l.text, l.multipleChoice);
            h.options.timeToDisplayPrompt = static_cast<std::int16_t>(seconds);
            h.options.gWhTypes = {0, 1, 1, 0, 0, 0, 0};
            LessonSession& s = h.start();
            int shown = 0;
            // The cap of 10 stops the loop if the lesson never ends.
            while (!s.snapshot().ended && shown < 10) {
                ++shown;
                ASSERT_EQ(h.view.cover.caption, "Memory Exercise") << l.module << "/" << seconds;
                // With a timer the test fires it directly; with 0 seconds Enter ends reading.
                if (seconds > 0)
                    ASSERT_TRUE(h.fire(EngineTimer::ClearThePrompt));
                else
                    h.key(EngineKey::Enter);
                ASSERT_EQ(h.view.cover.caption, "Finish the exercise from memory") << l.module << "/" << seconds;
                const int before = s.snapshot().exercise;
                if (l.multipleChoice) {
                    h.choose(s.snapshot().texts.answer);
                } else {
                    h.type(s.snapshot().texts.answer);
                    h.key(EngineKey::Enter);
                }
                // Each right answer moves to the next exercise or ends the lesson.
                ASSERT_TRUE(s.snapshot().ended || s.snapshot().exercise == before + 1) << l.module << "/" << seconds;
            }
            EXPECT_TRUE(s.snapshot().ended) << l.module << "/" << seconds;
            EXPECT_EQ(shown, l.module == 3 ? 3 : 2);
            // Every exercise is answered right at the first try, so slot 1 of the tally equals the
            // number shown.
            EXPECT_EQ(s.snapshot().tallies.CorrectAfterTries[1], shown) << l.module << "/" << seconds;
        }
    }
}

} // namespace
} // namespace tutor
