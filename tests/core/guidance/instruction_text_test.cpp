/*
 * Checks the instruction lines built for each module and its options, the startup tip chosen for
 * each slot, module and plus variant, and that the keyboard tip's wording agrees with how key
 * routing handles the same keys. Inputs start from ModuleProfile::forModule plus a few
 * InstructionInputs fields; whole lists, single lines or the presence of a line are compared.
 */
#include "guidance/InstructionText.h"
#include "app/ModuleProfile.h"
#include "guidance/StartupTips.h"
#include "engine/KeyRouting.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tutor;

namespace {

using Lines = std::vector<std::string>;

// The last line every instruction list here ends with.
const char* const kExit = "To EXIT LESSON: click 'Exit Lesson' in the menu at the top of the screen, or press the <ESC> key.";

// True when one whole line equals the text, not when it merely contains it.
bool contains(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The full list is compared, including the empty strings that separate blocks, so any added or
// reordered line fails.
TEST(Instructions, module_1_typed_without_memory_with_hints)
{
    InstructionInputs in;
    in.module = ModuleProfile::forModule(1);
    in.multipleChoice = false;
    in.writtenHintVisible = true;
    in.spokenHintVisible = true; // not the spoken variant: no F2 line
    const Lines expected{"Type the answer into the box in the middle of the screen.",
                         "Press <Enter> after you type your answer",
                         "",
                         "Press the Down arrow key if you need to view a HINT for help.",
                         "",
                         kExit};
    EXPECT_EQ(instructionLines(in), expected);
}

TEST(Instructions, module_3_with_an_eight_second_memory_prompt)
{
    InstructionInputs in;
    in.module = ModuleProfile::forModule(3);
    in.timeToDisplayPrompt = 8;
    const Lines lines = instructionLines(in);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "M E M O R Y   E X E R C I S E   Instructions");
    EXPECT_EQ(lines[1], "1.  Read the text.");
    EXPECT_EQ(lines[4], "(Or text will disappear automatically in 8 seconds)");
    EXPECT_EQ(lines[5], "3.  Then, text will disappear and you will answer question from memory");
    EXPECT_TRUE(contains(lines, "READING CURSOR helps you read"));
    EXPECT_TRUE(contains(lines, "Press <Enter> when the correct choice is highlighted"));
    EXPECT_EQ(lines.back(), kExit);
}

// Modules 1 and 2 open with "Look at", modules 4 and 15 with "Read the text"; in these cases the
// disappear line appears only when the time is above 0.
TEST(Instructions, memory_wording_by_module)
{
    struct Case {
        int module;
        int time;
        const char* first;
        bool timeLine;
    };
    const Case cases[] = {
        {1, 0, "1.  Look at text or picture above.", false},
        {2, 5, "1.  Look at text or picture above.", true},
        {4, 0, "1.  Read the text.", false},
        {15, 3, "1.  Read the text.", true},
    };
    for (const Case& c : cases) {
        InstructionInputs in;
        in.module = ModuleProfile::forModule(c.module);
        in.timeToDisplayPrompt = c.time;
        const Lines lines = instructionLines(in);
        EXPECT_EQ(lines[0], "M E M O R Y   E X E R C I S E   Instructions") << c.module;
        EXPECT_EQ(lines[1], c.first) << c.module;
        const bool hasTime = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("disappear automatically in") != std::string::npos;
        });
        EXPECT_EQ(hasTime, c.timeLine) << c.module;
    }
}

TEST(Instructions, module_11_explains_the_relation_and_has_no_memory_block)
{
    InstructionInputs in;
    in.module = ModuleProfile::forModule(11);
    in.timeToDisplayPrompt = 0;
    in.relation = 13;
    const Lines lines = instructionLines(in);
    EXPECT_FALSE(contains(lines, "M E M O R Y   E X E R C I S E   Instructions"));
    for (const char* answer : {"     1. Eyes", "     2. Brakes", "     3. Bird", "     4. Cell"})
        EXPECT_TRUE(contains(lines, answer)) << answer;

    const std::pair<int, const char*> starts[] = {
        {1, "ANTONYMS"}, {4, "ANTONYMS"}, {5, "SYNONYMS"}, {10, "SYNONYMS"}, {11, "HOMONYMS"}, {15, "HOMONYMS"}};
    for (const auto& [r, word] : starts) {
        in.relation = r;
        const Lines l = instructionLines(in);
        EXPECT_EQ(l[3].rfind(word, 0), 0u) << r;
    }
    in.relation = 11;
    // A typed answer changes the explanation for relation 11.
    in.multipleChoice = false;
    EXPECT_NE(instructionLines(in)[3].find("For each word, type a word which sounds the same"), std::string::npos);
}

// With the plus variant and spoken hints on, module 2 offers F2 and F3 and drops the Down arrow
// hint; module 4 with the same inputs has no F2 line.
TEST(Instructions, spoken_hint_lines_only_in_the_spoken_variant)
{
    InstructionInputs in;
    in.module = ModuleProfile::forModule(2);
    in.plus = true;
    in.writtenHintVisible = false;
    in.spokenHintVisible = true;
    in.spokenAnswerVisible = true;
    const Lines lines = instructionLines(in);
    EXPECT_TRUE(contains(lines, "Press <F2> to hear a sentence hint"));
    EXPECT_TRUE(contains(lines, "Press <F3> to hear the answer"));
    EXPECT_FALSE(contains(lines, "Press the Down arrow key if you need to view a HINT for help."));
    in.module = ModuleProfile::forModule(4);
    EXPECT_FALSE(contains(instructionLines(in), "Press <F2> to hear a sentence hint"));
}

// Slot 6 exists only with plus, slot 10 gives no tip here, and slot 3 is offered for modules 1 and
// 2 but not 3.
TEST(StartupTips, slots_by_module_and_variant)
{
    struct Case {
        int slot;
        int module;
        bool plus;
        const char* title; // nullptr: no tip
    };
    const Case cases[] = {
        {1, 1, false, "Tips for using the KEYBOARD"},
        {2, 1, false, nullptr},
        {3, 1, false, "Using Hints"},
        {3, 2, false, "Using Hints"},
        {3, 3, false, nullptr},
        {4, 15, false, "More Therapy Options"},
        {5, 4, false, "Make Multiple-choice questions easier"},
        {6, 1, false, nullptr},
        {6, 1, true, "Understanding the spoken word"},
        {7, 3, false, "Repitition, memory practice, and more..."},
        {9, 3, false, "Repitition, memory practice, and more..."},
        {10, 1, true, nullptr},
    };
    for (const Case& c : cases) {
        const auto tip = startupTip(c.slot, ModuleProfile::forModule(c.module), c.plus);
        if (c.title == nullptr) {
            EXPECT_FALSE(tip.has_value()) << c.slot << "/" << c.module;
        } else {
            ASSERT_TRUE(tip.has_value()) << c.slot << "/" << c.module;
            EXPECT_EQ(tip->title, c.title);
        }
    }
    // The reading cursor line is in module 3's keyboard tip but not in module 1's.
    const std::string reading = "5.  Press the left and right arrow keys to move the READING CURSOR back and forth.";
    EXPECT_NE(startupTip(1, ModuleProfile::forModule(3), false)->content.find(reading), std::string::npos);
    EXPECT_EQ(startupTip(1, ModuleProfile::forModule(1), false)->content.find(reading), std::string::npos);
}

// The keyboard tip names the keys the exercise screen answers to.
TEST(StartupTips, the_keyboard_tip_names_the_keys_the_lesson_answers_to)
{
    // The tip's text and the key routing must agree: the keys the tip names act as it says, and
    // Control is not named at all.
    const std::string tip = startupTip(1, ModuleProfile::forModule(1), false)->content;
    EXPECT_EQ(tip.find("<Control>"), std::string::npos) << "Control does nothing in a lesson";
    EXPECT_NE(tip.find("multiple choice answers using the <spacebar> or the down arrow key (the up arrow key moves back)"),
              std::string::npos);
    EXPECT_NE(tip.find("get a hint by pressing the down arrow key"), std::string::npos);

    SessionKeyState choices;
    choices.choices = true;
    choices.choiceHighlighted = true;
    EXPECT_EQ(sessionKeyAction(EngineKey::Space, choices), KeyAction::NextChoice);
    EXPECT_EQ(sessionKeyAction(EngineKey::Down, choices), KeyAction::NextChoice);
    EXPECT_EQ(sessionKeyAction(EngineKey::Up, choices), KeyAction::PreviousChoice);

    // A fill-in question with its Show Hint button: Down, pressed in the typing box, is the hint.
    SessionKeyState typed;
    typed.hintButtonVisible = true;
    EXPECT_EQ(sessionKeyAction(EngineKey::Down, typed), KeyAction::Hint);
    // Down pressed in the typing box while the hint button shows is taken by the lesson, which
    // makes the tip's hint wording true.
    KeyRoutingState inBox;
    inBox.hintButtonVisible = true;
    inBox.fromTypingBox = true;
    EXPECT_TRUE(sessionTakesKey(EngineKey::Down, inBox));
}

} // namespace
