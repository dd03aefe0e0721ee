/*
 * Unit tests for the engine's pure rules: letter matching for hints, hint names, how
 * multiple-choice lists are ordered and how fixed Yes/No and True/False pairs are spelled, cue
 * layout, picture scaling, prompt and relation phrases, the lesson-folder check on media names,
 * and the mapping between the therapy options dialog and the saved options. Most tests are table
 * driven. Each Row holds the inputs and the expected result, and each failure message streams the
 * inputs so the failing row can be found. Every test builds its own values, so none depends on
 * another's order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/HintRules.h"
#include "engine/MediaPath.h"
#include "engine/PresentationRules.h"
#include "fakes/Fakes.h"

namespace tutor {
namespace {

// Each row gives MatchLetters a word and a guess, with '-' as the placeholder. In every row the
// expected count equals the letters left visible in the pattern: "aple" against "apple" keeps a,
// p, l and e and leaves the second p as '-'. Blanks in the word stay blanks, as "ice cream" shows.
TEST(MatchLetters, keeps_letters_found_in_order_and_marks_the_rest)
{
    struct Row {
        const char* word;
        const char* guess;
        const char* pattern;
        int count;
    };
    const Row rows[] = {
        {"apple", "aple", "ap-le", 4},      // one letter missing in the middle
        {"apple", "APPLE", "apple", 5},     // letter case ignored, word's spelling kept
        {"apple", "elppa", "a----", 1},     // order matters: nothing after the last "a" counts
        {"ice cream", "", "--- -----", 0},  // empty guess: placeholders, blank kept
        {"dog", "xyz", "---", 0},
        {"", "dog", "", 0},
    };
    for (const auto& r : rows) {
        // The third argument is the character written for each letter that is not matched; the
        // last check uses '*' to show it is taken as given.
        const LetterMatch m = MatchLetters(r.word, r.guess, '-');
        EXPECT_EQ(m.pattern, r.pattern) << r.word << " / " << r.guess;
        EXPECT_EQ(m.count, r.count) << r.word << " / " << r.guess;
    }
    EXPECT_EQ(MatchLetters("cat", "", '*').pattern, "***");
}

// HintName maps a hint code to its short caption. Codes 0 and 9 both give an empty string rather
// than a caption. hintLongName gives the longer dialog text for a code.
TEST(HintNames, short_and_long_names_by_code)
{
    EXPECT_EQ(HintName(0), "");
    EXPECT_EQ(HintName(2), "Missing Letter(s)");
    EXPECT_EQ(HintName(4), "Answer highlighted in list");
    EXPECT_EQ(HintName(9), "");
    EXPECT_EQ(hintLongName(3), "Show list of words (correct answer plus 3 foils)");
}

// Every expected list is a rotation of the cycle b, c, d, A, which is the wrong choices followed
// by the answer. The fourth argument picks the rotation: with four choices, 1 leaves the cycle as
// it is, 2 puts the answer first and 4 starts at c. With two choices only the first wrong choice
// joins the answer.
TEST(BuildChoiceList, rotates_keeping_the_cyclic_order_of_wrong_choices)
{
    const std::vector<std::string> wrong = {"b", "c", "d"};
    EXPECT_EQ(buildChoiceList(wrong, "A", 4, 1, false), (std::vector<std::string>{"b", "c", "d", "A"}));
    EXPECT_EQ(buildChoiceList(wrong, "A", 4, 2, false), (std::vector<std::string>{"A", "b", "c", "d"}));
    EXPECT_EQ(buildChoiceList(wrong, "A", 4, 4, false), (std::vector<std::string>{"c", "d", "A", "b"}));
    // Two choices: the first wrong choice and the answer.
    EXPECT_EQ(buildChoiceList(wrong, "A", 2, 1, false), (std::vector<std::string>{"b", "A"}));
    EXPECT_EQ(buildChoiceList(wrong, "A", 2, 2, false), (std::vector<std::string>{"A", "b"}));
}

// With two choices, a yes/no or true/false answer gives the pair in a fixed order, Yes before No
// and True before False. This holds whichever word is the answer and whatever wrong choice the row
// gives, and caps turns both captions to upper case. The three-choice row is an ordinary rotation
// of no, maybe (the first two wrong choices) and the answer yes.
TEST(BuildChoiceList, yes_no_and_true_false_pairs_keep_a_fixed_order)
{
    struct Row {
        std::vector<std::string> wrong;
        const char* answer;
        int count;
        bool caps;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {{"maybe"}, "no", 2, false, {"Yes", "No"}},
        {{"yes"}, "NO", 2, true, {"YES", "NO"}},
        {{"false"}, "True", 2, false, {"True", "False"}},
        {{"no", "maybe", "x"}, "yes", 3, false, {"maybe", "yes", "no"}}, // three choices rotate
    };
    for (const auto& r : rows)
        EXPECT_EQ(buildChoiceList(r.wrong, r.answer, r.count, 3, r.caps), r.expected) << r.answer;
}

// answerAsShown gives the caption the answer has on screen. A pair answer is capitalised, or
// upper-cased when caps is set, for a count of 1 or 2. With three choices, or an answer outside
// the pairs, the answer comes back unchanged, leading space included.
TEST(BuildChoiceList, the_answer_of_a_fixed_pair_takes_the_spelling_on_screen)
{
    struct Row {
        const char* answer;
        int count;
        bool caps;
        const char* shown;
    };
    const Row rows[] = {
        {"no", 2, false, "No"},       {"YES", 2, false, "Yes"},  {"true", 1, false, "True"},
        {"False", 2, true, "FALSE"},  {"yes", 2, true, "YES"},   {"yes", 3, false, "yes"}, // three choices: as written
        {"maybe", 2, false, "maybe"}, {" no", 2, false, " no"}, // answers are trimmed before they get here
    };
    for (const auto& r : rows) {
        EXPECT_EQ(answerAsShown(r.answer, r.count, r.caps), r.shown) << r.answer << "/" << r.count;
        // Whatever the fixed pair, the answer is one of the captions (or the list is not a pair).
        const auto list = buildChoiceList({"x"}, r.answer, r.count, 1, r.caps);
        EXPECT_NE(std::find(list.begin(), list.end(), answerAsShown(r.answer, r.count, r.caps)), list.end())
            << r.answer;
    }
}

TEST(LayoutCue, size_and_split_by_length_and_width)
{
    // The fake measure gives 10 px per character and 20 px of height at normal size, and doubles
    // both when large. The widths below are therefore simple products, such as 11 × 20 = 220.
    auto measure = [](const std::string& t, bool large) {
        return TextSize{static_cast<int>(t.size()) * (large ? 20 : 10), large ? 40 : 20};
    };
    const TextSize box{300, 100};
    // 11 characters: large, centred.
    CueDecision d = layoutCue("abcdefghijk", box, measure);
    EXPECT_TRUE(d.layout.large);
    ASSERT_EQ(d.layout.lines.size(), 1u);
    EXPECT_EQ(d.layout.lines[0].x, (300 - 220) / 2);
    EXPECT_EQ(d.layout.lines[0].y, (100 - 40) / 2);
    // 12 characters: normal size.
    d = layoutCue("abcdefghijkl", box, measure);
    EXPECT_FALSE(d.layout.large);
    EXPECT_EQ(d.layout.lines[0].x, (300 - 120) / 2);
    // Too wide: split at the first space at or after the middle.
    d = layoutCue("the quick brown fox jumps over the lazy dog again", box, measure);
    ASSERT_EQ(d.layout.lines.size(), 2u);
    EXPECT_EQ(d.layout.lines[0].text, "the quick brown fox jumps ");
    EXPECT_EQ(d.layout.lines[1].text, "over the lazy dog again");
    EXPECT_EQ(d.layout.lines[0].x, 0);
    EXPECT_EQ(d.layout.lines[1].y, 20);
    EXPECT_FALSE(d.tooBig);
    // Too wide and no space after the middle: printed as it is, with a warning.
    d = layoutCue("a bcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", box, measure);
    EXPECT_TRUE(d.tooBig);
    ASSERT_EQ(d.layout.lines.size(), 1u);
}

// pictureScale takes the picture size, the panel size and the zoom. The traces fit the picture to
// the panel less 8 px on each axis, here 400 × 300.
TEST(PictureScale, fits_the_panel_with_snaps_and_caps)
{
    const TextSize panel{408, 308};
    // Exactly the panel's size: (408-8)/408 = 0.98 snaps to 1.
    EXPECT_DOUBLE_EQ(pictureScale({408, 308}, panel, 1.0), 1.0);
    // Tiny picture: at most 1.5, times the zoom.
    EXPECT_DOUBLE_EQ(pictureScale({10, 10}, panel, 1.0), 1.5);
    // The zoom multiplies after the 1.5 cap. In the next checks, a 400 × 600 picture gets 400/400
    // = 1 across and 300/600 = 0.5 down, and the smaller value wins. For 200 × 100 in a 268 × 500
    // panel, 260/200 = 1.3 is below the cap and is not snapped.
    EXPECT_DOUBLE_EQ(pictureScale({10, 10}, panel, 1.2), 1.5 * 1.2);
    // Large picture shrinks along the tighter side: height here.
    EXPECT_DOUBLE_EQ(pictureScale({400, 600}, panel, 1.0), 300.0 / 600.0);
    // 1.3 stays (neither snapped nor capped).
    EXPECT_NEAR(pictureScale({200, 100}, {268, 500}, 1.0), 1.3, 1e-9);
}

// instructionLine takes the choices type and the thing to name, and answers any type other than 0
// or 1 with an error text. relationPhrase matches the stem without regard to case, and for hom
// stems the phrase depends on the number: hom1 with 3 gives the stem back. feedbackFontPoints is
// compared with 13.5, so it returns a floating value, and in these rows the size falls as the text
// gets longer.
TEST(PresentationTexts, instruction_line_and_relation_phrases)
{
    EXPECT_EQ(instructionLine(1, "the matching word"), "Choose the matching word");
    EXPECT_EQ(instructionLine(0, "the word"), "Type the word and press <ENTER>");
    EXPECT_EQ(instructionLine(5, "x"), "Error in DisplayPrompt: invalid ChoicesType");
    EXPECT_EQ(relationPhrase("hom1", 11), "sounds like...");
    EXPECT_EQ(relationPhrase("hom2", 13), "which sounds like...");
    EXPECT_EQ(relationPhrase("hom3", 14), "sounds like the word for :");
    EXPECT_EQ(relationPhrase("HOM4", 15), "which sounds like the word for:");
    EXPECT_EQ(relationPhrase("hom1", 3), "hom1");
    EXPECT_EQ(relationPhrase("syn2", 7), "is like");
    EXPECT_EQ(relationPhrase("ant1", 1), "is the opposite of");
    EXPECT_EQ(relationPhrase("xyz", 1), "xyz");
    EXPECT_EQ(feedbackFontPoints("Yeah"), 36);
    EXPECT_EQ(feedbackFontPoints("That's right"), 26);
    EXPECT_EQ(feedbackFontPoints("Let's repeat that lesson"), 22);
    EXPECT_EQ(feedbackFontPoints("Congratulations!  You have finished this lesson"), 13.5);
}

// dir.path() plus "/media/" is the lesson folder. secret.txt is written one level above it, which
// is where every relative escape in the list points.
TEST(MediaPath, names_stay_in_the_lesson_folder)
{
    testing::TempDir dir;
    const std::string folder = dir.path() + "/media/";
    std::filesystem::create_directories(folder + "sub");
    std::ofstream(folder + "Dog.bmp") << "x";
    std::ofstream(folder + "sub/cat.wav") << "x";
    std::ofstream(dir.file("secret.txt")) << "x";

    EXPECT_EQ(mediaPath(folder, "Dog.bmp"), folder + "Dog.bmp");
    // A name in another case resolves to the file as it is stored, Dog.bmp.
    EXPECT_EQ(mediaPath(folder, "DOG.BMP"), std::filesystem::path(folder + "Dog.bmp").string()); // case-blind
    EXPECT_TRUE(mediaExists(folder, "sub\\cat.wav"));
    // Both functions must refuse every name here: parent steps (even after a subfolder, and with
    // either separator), an absolute path, a drive-letter path with or without a separator, and
    // the empty name.
    for (const char* outside : {"../secret.txt", "sub/../../secret.txt", "..\\secret.txt", "/etc/passwd",
                                "C:\\secret.txt", "c:secret.txt", ""}) {
        EXPECT_FALSE(mediaPath(folder, outside).has_value()) << outside;
        EXPECT_FALSE(mediaExists(folder, outside)) << outside;
    }
    EXPECT_FALSE(mediaExists(folder, "missing.bmp"));
}

} // namespace
} // namespace tutor

#include "app/AppState.h"
#include "app/UserOptions.h"
#include "engine/TherapyOptions.h"

namespace tutor {
namespace {

// In these rows resolveMemoryConflict reports true when a nonzero secondsPosition meets
// hideVisualCue, and then clears both. Rows with either setting off report false.
TEST(TherapyOptions, memory_time_and_hidden_cue_exclude_each_other)
{
    struct Row {
        int seconds;
        bool hide;
        bool conflict;
    };
    const Row rows[] = {{0, true, false}, {1, true, true}, {6, true, true}, {6, false, false}};
    for (const auto& r : rows) {
        // A fresh TherapyOptions is made for each row, so one row's reset cannot leak into the
        // next.
        TherapyOptions t;
        t.secondsPosition = r.seconds;
        t.hideVisualCue = r.hide;
        EXPECT_EQ(t.resolveMemoryConflict(), r.conflict) << r.seconds;
        if (r.conflict) {
            EXPECT_EQ(t.secondsPosition, 0);
            EXPECT_FALSE(t.hideVisualCue);
        }
    }
}

TEST(TherapyOptions, ok_copies_positions_into_the_options)
{
    UserOptions options;
    AppState app;
    app.visualHintOrder = {0, 2, 3, 4};
    // from() copies the saved options and the app's hint order into dialog positions, and
    // applyTo() writes edited positions back. secondsPosition 6 goes back as timeToDisplayPrompt
    // 5, and entry 6 of secondsEntries reads as five seconds.
    TherapyOptions t = TherapyOptions::from(options, app);
    EXPECT_EQ(t.secondsPosition, 0); // memory training off
    EXPECT_EQ(t.choices, 4);
    t.visualHint = {1, 1, 2, 4};
    t.secondsPosition = 6; // 5 seconds
    t.choices = 3;
    t.exerciseLimit = 10;
    t.exerciseRepeat = 2;
    t.applyTo(options, app);
    EXPECT_EQ(options.timeToDisplayPrompt, 5);
    EXPECT_EQ(options.choicesInMultipleChoice, 3);
    EXPECT_EQ(options.giExcerciseLimit, 10);
    EXPECT_EQ(options.giExcerciseRepeat, 2);
    EXPECT_EQ(app.visualHintOrder[0], 1);
    EXPECT_EQ(app.visualHintOrder[3], 4);
    EXPECT_EQ(TherapyOptions::secondsEntries().size(), 92u);
    EXPECT_EQ(TherapyOptions::secondsEntries()[6], "for no more than 5 seconds");
    EXPECT_EQ(TherapyOptions::hintEntries()[2], "Show Correct Letter(s) in Guess");
}

} // namespace
} // namespace tutor
