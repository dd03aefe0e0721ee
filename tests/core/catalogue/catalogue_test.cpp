/*
 * Tests the fixed lesson table that LessonCatalogue builds. It covers which slots hold lessons,
 * how rows group by module, the exact stored texts, the captions and column headings taken from
 * them, and how PopulateLesson reads its letter codes and reports bad input. Each catalogue is
 * built over a SystemMessages wired to fake message boxes and a fake clock. Any report it makes
 * therefore shows up in boxes.shown or, once log files are set, in the log.
 */
#include "catalogue/LessonCatalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/ModuleProfile.h"
#include "app/SystemMessages.h"
#include "content/Numbers.h"
#include "fakes/Fakes.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// messages is declared after boxes and clock because it is built from both, and members are
// initialised in declaration order.
class Catalogue : public ::testing::Test {
protected:
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages{boxes, clock};
};

TEST_F(Catalogue, holds_41_lessons_and_leaves_the_gaps_empty)
{
    const LessonCatalogue catalogue(messages);
    int filled = 0;
    for (int i = 0; i < LessonCatalogue::kSlots; ++i) {
        const bool empty = catalogue.lesson(i).FileStem.empty();
        // The empty slots are 0, 20, 28 to 30 and every slot from 46 on. Slots 1 to 45 minus those
        // four gaps leave the 41 filled slots counted below.
        const bool gap = i == 0 || i == 20 || (i >= 28 && i <= 30) || i >= 46;
        EXPECT_EQ(empty, gap) << "slot " << i;
        filled += empty ? 0 : 1;
    }
    EXPECT_EQ(filled, 41);
    // Building the table shows no message box.
    EXPECT_TRUE(boxes.shown.empty());
}

struct ModuleCase {
    int module;
    int rows;
    int first;
    std::string heading;
    std::string moduleName;
};

// Inherits the Catalogue fixture, so each parameter row gets its own fake boxes and messages.
class CatalogueModules : public Catalogue, public ::testing::WithParamInterface<ModuleCase> {};

TEST_P(CatalogueModules, offer_their_rows_under_their_heading)
{
    const LessonCatalogue catalogue(messages);
    const auto rows = LessonCatalogue::rowsForModule(GetParam().module);
    ASSERT_EQ(static_cast<int>(rows.size()), GetParam().rows);
    // Only the count and the first row are checked. For module 11, 15 rows starting at 31 fit
    // slots 31 to 45 of the table.
    EXPECT_EQ(rows.front(), GetParam().first);
    EXPECT_EQ(ModuleProfile::forModule(GetParam().module).lessonGroupHeading(), GetParam().heading);
    for (const int row : rows)
        EXPECT_EQ(catalogue.lesson(row).ModuleName, GetParam().moduleName) << "row " << row;
}

// Module 15 has an empty heading and a single row, 27, whose file stem is checked below.
INSTANTIATE_TEST_SUITE_P(
    Table, CatalogueModules,
    ::testing::Values(ModuleCase{1, 8, 1, "Letter/Word Level Reading and Writing", "Tutor Module 1"},
                      ModuleCase{2, 7, 9, "Phrase/Sentence Level Reading and Writing", "Tutor Module 2"},
                      ModuleCase{3, 4, 16, "Paragraph Reading", "Tutor Module 3"},
                      ModuleCase{4, 6, 21, "Functional Reading", "Tutor Module 4"},
                      ModuleCase{11, 15, 31, "Synonyms, Antonyms, and Homonyms", "Synonyms, Antonyms, and Homonyms"},
                      ModuleCase{15, 1, 27, "", "Understanding Questions"}));

TEST_F(Catalogue, rows_keep_their_exact_texts)
{
    const LessonCatalogue c(messages);
    // Texts are compared exactly: the double space after the colon, and the final full stop that
    // row 1 has and row 2 lacks. Rows 1 and 2 share one file stem and differ in choice mode.
    EXPECT_EQ(c.lesson(1).Title, "Letter Matching:  Multiple Choice");
    EXPECT_EQ(c.lesson(1).Prompt, "the letter displayed at the top of the screen.");
    EXPECT_EQ(c.lesson(2).Prompt, "the letter displayed at the top of the screen");
    EXPECT_EQ(c.lesson(1).FileStem, "tutor1");
    EXPECT_EQ(c.lesson(2).FileStem, "tutor1");
    EXPECT_EQ(c.lesson(1).IsMultipleChoice, 1);
    EXPECT_EQ(c.lesson(2).IsMultipleChoice, 0);
    EXPECT_EQ(c.lesson(8).Prompt, "the name of the the pictured action");
    EXPECT_EQ(c.lesson(16).Title, "Level 1 -Single Paragraphs with Short Sentences");
    EXPECT_EQ(c.lesson(27).FileStem, "vesk");
    EXPECT_EQ(c.lesson(43).Prompt, "the word that sounds like the defined word, but is spelled differently.");
    EXPECT_EQ(c.lesson(45).Prompt, "the definition of the word that sounds like the word defined above");
    EXPECT_EQ(c.lesson(36).Prompt, "a word with the same (or nearly same) meaning as the word shown above");
    EXPECT_EQ(c.lesson(5).IsGraphic, 1);
    EXPECT_EQ(c.lesson(4).IsGraphic, 0);
    EXPECT_EQ(c.lesson(15).IsGraphic, 1);
    EXPECT_EQ(c.lesson(3).DataDir, "");
    EXPECT_EQ(c.lesson(3).WideLayout, 0);
}

TEST_F(Catalogue, word_relation_titles_carry_their_relation_number)
{
    const LessonCatalogue c(messages);
    // dec of each title must equal the row minus 30, so row 31 carries 1 and row 45 carries 15.
    for (const int row : LessonCatalogue::rowsForModule(11))
        EXPECT_EQ(dec(c.lesson(row).Title), row - 30) << c.lesson(row).Title;
}

struct CaptionCase {
    std::string title;
    std::string caption;
};

class ButtonCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ButtonCaption, is_the_title_up_to_its_first_colon)
{
    // The caption is everything before the first colon. It is the whole title when there is no
    // colon, and empty when the title starts with one.
    EXPECT_EQ(LessonCatalogue::buttonCaption(GetParam().title), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonCaption,
                         ::testing::Values(CaptionCase{"Letter Matching:  Multiple Choice", "Letter Matching"},
                                           CaptionCase{"Letter Copying", "Letter Copying"},
                                           CaptionCase{"a:b:c", "a"}, CaptionCase{":x", ""}));

TEST_F(Catalogue, columns_follow_the_choice_mode)
{
    const LessonCatalogue c(messages);
    // For module 1 the heading follows the row's IsMultipleChoice, while module 3 shows "Lesson"
    // whatever the row holds.
    EXPECT_EQ(LessonCatalogue::columnHeading(ModuleProfile::forModule(1), c.lesson(1)), "Multiple Choice");
    EXPECT_EQ(LessonCatalogue::columnHeading(ModuleProfile::forModule(1), c.lesson(2)), "Fill in the Blank");
    EXPECT_EQ(LessonCatalogue::columnHeading(ModuleProfile::forModule(3), c.lesson(16)), "Lesson");
}

TEST_F(Catalogue, letters_ignore_case_and_a_bad_choice_letter_is_traced)
{
    LessonCatalogue c(messages);
    // The fourth and fifth letters set IsGraphic and IsMultipleChoice. "g" and "f" give graphic
    // and fill in the blank, "x" and "m" the opposite, in either letter case.
    c.PopulateLesson(50, "m", "s", "t", "g", "f", "p");
    EXPECT_EQ(c.lesson(50).IsGraphic, 1);
    EXPECT_EQ(c.lesson(50).IsMultipleChoice, 0);
    c.PopulateLesson(50, "m", "s", "t", "x", "m", "p");
    EXPECT_EQ(c.lesson(50).IsGraphic, 0);
    EXPECT_EQ(c.lesson(50).IsMultipleChoice, 1);

    EXPECT_TRUE(boxes.shown.empty());
    // The bad choice letter is reported only in debug mode. Before this no box has appeared; after
    // it exactly one does, its text starting with the error.
    messages.setDebugMode(true);
    c.PopulateLesson(50, "m", "s", "t", "", "X", "p");
    EXPECT_EQ(c.lesson(50).IsMultipleChoice, 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.rfind("Error in PopulateLesson:  invalid Choice:X", 0), 0u);
}

TEST_F(Catalogue, an_index_outside_the_table_is_reported_and_ignored)
{
    TempDir dir;
    messages.setLogFiles(dir.file("Tutor.log"), dir.file("old.log"));
    LessonCatalogue c(messages);
    // Indexes 61 and -1 lie outside the table. Slot 61 reads an empty stem, and the error goes to
    // the log file set above.
    c.PopulateLesson(61, "m", "s", "t", "G", "M", "p");
    c.PopulateLesson(-1, "m", "s", "t", "G", "M", "p");
    EXPECT_EQ(c.lesson(61).FileStem, "");
    std::ifstream in(dir.file("Tutor.log"));
    // Reads the whole log into a string through stream iterators. The extra parentheses stop the
    // line being parsed as a function declaration.
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Error 9 (Subscript out of range) in procedure PopulateLesson of Form frmStartUp"),
              std::string::npos);
}

} // namespace
